// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace ui {

// Loads Qt's own French texts (context menus of text boxes, standard buttons, the
// print dialog) from the translations installed with Qt. Without them Qt's own
// texts stay in English; nothing else changes.
void loadQtTranslations(QCoreApplication& application);

} // namespace ui
