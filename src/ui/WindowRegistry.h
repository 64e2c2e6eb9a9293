// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui {

// Every window of the program exists at most once. Opening a window that is open
// only brings it to the front; no opener waits for the window it opens. The
// registry deletes the windows still open when it goes.
class WindowRegistry {
public:
    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry();

    QWidget* find(const QString& name) const;
    bool isOpen(const QString& name) const { return find(name) != nullptr; }

    // Returns the open window of that name, brought to the front, or builds it
    // with make() (which runs its opening steps) and shows it centred.
    template <class T>
    T* open(const QString& name, QWidget* owner, const std::function<T*()>& make) {
        if (QWidget* existing = find(name)) {
            bringToFrontOrShow(existing, owner);
            return static_cast<T*>(existing);
        }
        T* window = make();
        adopt(name, window, owner);
        return window;
    }

    // Closes a window if it is open, as its own close would.
    void close(const QString& name);
    // Deletes every open window at once, without their closing steps.
    void destroyAll();

private:
    void adopt(const QString& name, QWidget* window, QWidget* owner);
    static void bringToFrontOrShow(QWidget* window, QWidget* owner);

    QHash<QString, QPointer<QWidget>> windows_;
};

} // namespace ui
