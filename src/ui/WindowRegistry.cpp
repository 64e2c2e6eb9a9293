// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowRegistry.h"

#include "ui/Window.h"

namespace ui {

// Keeps one guarded pointer per window name, so a window that deletes itself on close leaves a
// null entry, which find() reports as not open until adopt() overwrites it at the next opening.
WindowRegistry::~WindowRegistry() {
    destroyAll();
}

QWidget* WindowRegistry::find(const QString& name) const {
    const auto it = windows_.constFind(name);
    if (it == windows_.constEnd() || it->isNull()) {
        return nullptr;
    }
    return it->data();
}

void WindowRegistry::close(const QString& name) {
    QWidget* window = find(name);
    if (!window) {
        return;
    }
    if (auto* own = qobject_cast<Window*>(window)) {
        own->closeWindow();
    } else {
        window->close();
    }
}

void WindowRegistry::destroyAll() {
    // Walks a copy with the member already emptied, so a window destructor that calls back into
    // the registry finds no entry and cannot disturb the loop.
    const auto all = windows_;
    windows_.clear();
    for (const auto& window : all) {
        delete window.data();
    }
}

void WindowRegistry::adopt(const QString& name, QWidget* window, QWidget* owner) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    windows_.insert(name, QPointer<QWidget>(window));
    showCentred(window, owner);
}

void WindowRegistry::bringToFrontOrShow(QWidget* window, QWidget* owner) {
    if (!window->isVisible()) {
        showCentred(window, owner);
        return;
    }
    bringToFront(window);
}

} // namespace ui
