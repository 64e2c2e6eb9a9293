// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/Calculator.h"
#include "ui/Window.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>

class QLabel;
class QPushButton;

namespace comptelot::tools {

// frmCalc: the keys and display over a Calculator. The run memory (pending operator,
// repeat constant) is owned by the caller and outlives the window.
class CalcWindow : public ui::Window {
    Q_OBJECT
public:
    explicit CalcWindow(CalcMemory& memory);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The keyboard works the calculator's keys (see Calculator::keyFor).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupDisplay();
    void setupKeys();
    QPushButton* addKey(const QString& name, const QString& text, int left, int top,
                        const QFont& font, const QColor& frame, Calculator::Key key,
                        const QString& tooltip = {}, const QString& spoken = {});
    void press(Calculator::Key key);
    void showState();

    Calculator calculator_;
    QLabel* display_ = nullptr; // lbl1
    QMap<Calculator::Key, QPushButton*> keys_;
    QList<QPair<QRect, QColor>> frames_; // the coloured frames drawn around the keys
};

} // namespace comptelot::tools
