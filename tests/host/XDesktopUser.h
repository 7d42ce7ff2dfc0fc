#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/**
    A user at the X server's screen: moves the real pointer, presses and releases mouse
    buttons through the XTest extension, and reads back what the screen shows.

    A host program cannot reach the controls of a plug-in's window: they live in the
    plug-in's own copy of JUCE. Events sent this way arrive at whatever X window lies
    under the pointer, exactly as a person's clicks do, and the picture is read from the
    screen, so both go through the plug-in's own event handling and painting.

    Uses its own display connection (the one named by DISPLAY). Between steps the caller
    runs its message loop so the windows can handle the events and repaint.
*/
class XDesktopUser final
{
public:
    XDesktopUser();
    ~XDesktopUser();

    /** The display opened and the XTest extension present. */
    bool isReady() const noexcept;

    /** Moves the pointer to a screen position. */
    void moveTo (juce::Point<int> screenPosition);

    /** Presses or releases mouse button 1 (left) or 3 (right) where the pointer is. */
    void press (int button);
    void release (int button);

    /** What the screen shows in `screenArea`, as an RGB image. */
    juce::Image grab (juce::Rectangle<int> screenArea);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
