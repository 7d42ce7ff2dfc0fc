#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

/**
    Helpers of the tests that put components in a real window on the (Xvfb) desktop: mouse
    events injected at the window's peer, tolerance of X errors without a window manager,
    and saving a screenshot.
*/
namespace RealWindow
{
/** Runs the message loop for `ms` milliseconds. */
inline void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** Presses `key` at `window`'s peer, as the window system delivers it, once `target` holds
    the keyboard focus. Another window on the shared display can take the focus whenever
    window-system events are dispatched, and a key press then reaches no component of this
    window; so the focus is asked for, waited for (at most two seconds) and confirmed with
    nothing dispatched between that and the press. Returns whether `target` had the focus
    and the key was used. */
inline bool pressKey (juce::Component& window, juce::Component& target, const juce::KeyPress& key)
{
    for (int i = 0; i < 40 && ! target.hasKeyboardFocus (false); ++i)
    {
        target.grabKeyboardFocus();

        if (! target.hasKeyboardFocus (false))
            pump (50);
    }

    auto* peer = window.getPeer();
    return target.hasKeyboardFocus (false) && peer != nullptr && peer->handleKeyPress (key);
}

/** Mouse events injected through a window's peer at positions inside one of its
    components, as the windowing system would deliver them. The pointer itself never
    moves. */
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& windowToDrive) : window (windowToDrive) {}

    void send (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        time += 40;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                window.getLocalPoint (&target, local).toFloat(), buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
        pump (10);
    }

    /** Moves there, presses, drags through `path` and releases at its end. */
    void drag (juce::Component& target, juce::Point<int> from, std::initializer_list<juce::Point<int>> path,
               juce::ModifierKeys button)
    {
        time += 1000; // never part of a double click
        send (target, from, {});
        send (target, from, button);
        auto last = from;
        for (auto p : path)
            send (target, last = p, button);
        send (target, last, {});
    }

    /** Two left clicks at one place, close enough in time to make a double click. */
    void doubleClick (juce::Component& target, juce::Point<int> at)
    {
        time += 1000; // not part of an earlier click
        send (target, at, {});

        for (int i = 0; i < 2; ++i)
        {
            send (target, at, juce::ModifierKeys::leftButtonModifier);
            send (target, at, {});
        }
    }

    static void pump (int ms) { RealWindow::pump (ms); }

private:
    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/**
    A desktop window with JUCE's own title bar that shows a component it does not own.
    Clears its content before it closes, so the content may be declared before it.
*/
class TestWindow final : public juce::DocumentWindow
{
public:
    /** Shows `content` at `width` × `height` at (20, 20) and lets the window appear. */
    TestWindow (const juce::String& title, juce::Component& content, int width, int height)
        : juce::DocumentWindow (title, juce::Colours::darkgrey, 0, true)
    {
        setUsingNativeTitleBar (false);
        setContentNonOwned (&content, false);
        content.setSize (width, height);
        setContentComponentSize (width, height);
        setTopLeftPosition (20, 20);
        setVisible (true);
        pump (300);
    }

    ~TestWindow() override { clearContentComponent(); }
};

/** Writes `image` as a PNG file at `path`, replacing any file there; a person looks at it. */
inline void savePng (const juce::Image& image, const char* path)
{
    const juce::File file (path);
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}

/**
    Keeps X protocol errors from ending the test program while it lives.

    Without a window manager some atoms juce asks for do not exist, and a query that names
    one fails. juce installs a logging error handler only in a standalone application, so a
    test process would fall to Xlib's default handler, which exits. This one ignores them,
    as the host of a plug-in would.
*/
class TolerantXErrors
{
public:
    TolerantXErrors()
    {
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        {
            library = x11;
            setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler"));

            if (setHandler != nullptr)
                previous = setHandler (ignore);
        }
    }

    ~TolerantXErrors()
    {
        if (setHandler != nullptr)
            setHandler (previous);

        if (library != nullptr)
            dlclose (library);
    }

    /** Puts the ignoring handler back in place: a plug-in's own copy of juce may restore
        Xlib's default handler when its windows close, so a host calls this after that. */
    void install() const
    {
        if (setHandler != nullptr)
            setHandler (ignore);
    }

private:
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    static int ignore (void*, void*) { return 0; }

    void* library = nullptr;
    SetHandler setHandler = nullptr;
    Handler previous = nullptr;
};
/** The row component of `file` in the browser's list, once the folder has been read. */
inline juce::Component* rowFor (juce::FileBrowserComponent& browser, const juce::File& file)
{
    auto* list = [&]() -> juce::FileListComponent*
    {
        for (auto* c : browser.getChildren())
            if (auto* found = dynamic_cast<juce::FileListComponent*> (c))
                return found;
        return nullptr;
    }();

    if (list == nullptr)
        return nullptr;

    auto* model = static_cast<juce::ListBox&> (*list).getModel();
    const auto rows = model != nullptr ? model->getNumRows() : 0;

    for (int row = 0; row < rows; ++row)
    {
        list->selectRow (row);

        if (list->getSelectedFile (0) == file)
        {
            list->scrollToEnsureRowIsOnscreen (row);
            return list->getComponentForRowNumber (row);
        }
    }

    return nullptr;
}

/** The popup menu window now showing on the desktop, or null. */
inline juce::Component* findOpenMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isShowing())
            return c;

    return nullptr;
}

/** How many keyboard steps down the top level of `menu` reach the item `itemId`: the
    first press highlights the first item that can be chosen or opened. */
inline int downPressesTo (const juce::PopupMenu& menu, int itemId)
{
    int steps = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const auto triggerable = item.isEnabled && item.itemID != 0 && ! item.isSectionHeader;
        const auto opensSubMenu = item.isEnabled && item.subMenu != nullptr && item.subMenu->getNumItems() > 0;

        if (! triggerable && ! opensSubMenu)
            continue;

        ++steps;

        if (item.itemID == itemId)
            return steps;
    }

    return -1;
}

/** Closes every open popup menu when it goes, so a failed check does not leave a menu
    over the next test. */
struct DismissMenusOnExit final
{
    DismissMenusOnExit() {} // a const member of a test needs a constructor of its own
    ~DismissMenusOnExit() { juce::PopupMenu::dismissAllActiveMenus(); }
};
} // namespace RealWindow
