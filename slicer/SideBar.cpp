#include "slicer/SideBar.h"

#include "slicer/KeyboardRows.h"

SideBar::SideBar()
{
    viewport.setScrollBarsShown (false, false, false, false);
    viewport.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (topBox);
    addAndMakeVisible (viewport);

    setKeyboardViewPosition = [this] (int x, int y) { moveKeyboardView (x, y); };
    syncKeyboardZoom = [this] (float horizontal, float vertical) { applyKeyboardZoom (horizontal, vertical); };
}

SideBar::~SideBar()
{
    viewport.setViewedComponent (nullptr, false);
}

void SideBar::paint (juce::Graphics&) {}

void SideBar::resized()
{
    const auto width = getWidth();
    const auto top = juce::jmin (getHeight(), topBoxHeightPx);

    topBox.setBounds (0, 0, width, top);
    viewport.setBounds (0, top, width, getHeight() - top);

    if (viewport.getViewedComponent() != &keyboard)
    {
        keyboard.setBounds (0, 0, width, keyboardRows::keyboardHeightForZoom (keyboard.zoomY));
        viewport.setViewedComponent (&keyboard, false); // shows the top row first
        return;
    }

    // The grid does not report its view again after a layout: stay where it last was.
    placeKeyboard (currentViewY());
}

void SideBar::moveKeyboardView (int, int y)
{
    // The keyboard is as wide as the column, so only y moves it.
    placeKeyboard (juce::jmax (0, y));
}

void SideBar::applyKeyboardZoom (float horizontal, float vertical)
{
    keyboard.zoomX = horizontal;
    keyboard.zoomY = vertical;

    // The grid zooms around its own view and reports it again only when that view
    // actually moves, so the keyboard keeps its view here.
    placeKeyboard (currentViewY());
    keyboard.repaint();
}

int SideBar::currentViewY() const noexcept
{
    return -keyboard.getY();
}

void SideBar::placeKeyboard (int viewY)
{
    // The grid's horizontal scroll bar lets the grid scroll further down than a keyboard
    // exactly as tall as its rows could, and the viewport clamps its content to the view;
    // blank room below the lowest key keeps the keyboard level with the grid down there.
    const auto rowsHeight = keyboardRows::keyboardHeightForZoom (keyboard.zoomY);
    const auto height = juce::jmax (rowsHeight, viewY + viewport.getHeight());
    keyboard.setBounds (0, -viewY, getWidth(), height);
}
