/*
 * Feeds synthetic pointer input to the X server and copies pixels back from its root window. The
 * constructor opens the one display connection that every call shares, and the destructor closes
 * it. Input calls do nothing unless both the display and XTest are there, while grab needs the
 * display alone.
 */
#include "tests/host/XDesktopUser.h"

// After JUCE: Xlib's macros (None, Bool, Status...) must not reach JUCE's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

struct XDesktopUser::Connection
{
    Display* display = nullptr;
    bool hasXTest = false;
};

XDesktopUser::XDesktopUser()
    : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);

    if (connection->display != nullptr)
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        connection->hasXTest = XTestQueryExtension (connection->display, &eventBase, &errorBase, &major, &minor) != 0;
    }
}

XDesktopUser::~XDesktopUser()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool XDesktopUser::isReady() const noexcept
{
    return connection->display != nullptr && connection->hasXTest;
}

void XDesktopUser::moveTo (juce::Point<int> at)
{
    if (! isReady())
        return;

    // Screen -1 means the screen the pointer is already on. XTest reads the last argument as a
    // delay, and CurrentTime is 0, so the move happens at once.
    XTestFakeMotionEvent (connection->display, -1, at.x, at.y, CurrentTime);
    // Waits until the server has processed the request, which could otherwise sit in Xlib's output
    // buffer. False keeps events already queued.
    XSync (connection->display, False);
}

void XDesktopUser::press (int button)
{
    if (! isReady())
        return;

    XTestFakeButtonEvent (connection->display, (unsigned int) button, True, CurrentTime);
    XSync (connection->display, False);
}

void XDesktopUser::release (int button)
{
    if (! isReady())
        return;

    XTestFakeButtonEvent (connection->display, (unsigned int) button, False, CurrentTime);
    XSync (connection->display, False);
}

juce::Image XDesktopUser::grab (juce::Rectangle<int> area)
{
    if (connection->display == nullptr || area.isEmpty())
        return {};

    auto* display = connection->display;
    auto* picture = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                               (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (picture == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto value = XGetPixel (picture, x, y);
            // The shifts fit masks of 0xff0000, 0xff00 and 0xff: a value of 0x336699 gives red
            // 0x33, green 0x66 and blue 0x99.
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value & picture->red_mask) >> 16),
                                                       (juce::uint8) ((value & picture->green_mask) >> 8),
                                                       (juce::uint8) (value & picture->blue_mask)));
        }
    }

    // The caller owns what XGetImage returns; this frees the structure and its pixel data
    // together.
    XDestroyImage (picture);
    return image;
}
