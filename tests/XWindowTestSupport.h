#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

/** Support for the tests that open real windows and menus under an X server. */
namespace XWindowTestSupport
{
/**
    Keeps X protocol errors from ending the test program while it lives.

    Without a window manager some atoms juce asks for do not exist, and a query that names
    one fails. juce installs a logging error handler only in a standalone application, so a
    test process would fall to Xlib's default handler, which exits. This one ignores them,
    as the host of a plug-in would.
*/
class TolerantXErrors final
{
public:
    TolerantXErrors()
    {
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        {
            library = x11;
            setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler"));

            if (setHandler != nullptr)
                previous = setHandler ([] (void*, void*) { return 0; });
        }
    }

    ~TolerantXErrors()
    {
        if (setHandler != nullptr)
            setHandler (previous);

        if (library != nullptr)
            dlclose (library);
    }

private:
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    void* library = nullptr;
    SetHandler setHandler = nullptr;
    Handler previous = nullptr;
};

inline juce::Component* findOpenMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isShowing())
            return c;

    return nullptr;
}

/** Closes every open popup menu when it goes, so a failed check does not leave a menu
    over the next test. */
struct DismissMenusOnExit final
{
    ~DismissMenusOnExit() { juce::PopupMenu::dismissAllActiveMenus(); }
};
} // namespace XWindowTestSupport
