/*
 * Turns mouse gestures on the band into moves of the component and into callbacks. mouseDown
 * records where the band was grabbed and decides whether this is a copy-drag; mouseDrag and
 * mouseUp depend on that state until the release. In a plain drag the band itself moves and each
 * step is reported under the mutex, while in a copy-drag it stays put and only positions are
 * reported. A timer changes the colour independently of the mouse.
 */
#include "curves/UserSelectRectangle2.h"

#include "core/InterfaceText.h"
#include "dialogs/DialogFrame.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr int pasteItemId = 1;
constexpr const char* pasteTextId = "50";
} // namespace

UserSelectRectangle2::UserSelectRectangle2 (juce::AudioProcessorEditor* editor)
    : language (dialogFrame::languageOf (editor))
{
    fillOpacity = 0.3f;

    // The safe pointer turns null once the band is deleted, so a stored copy of this callback then
    // does nothing.
    showContextMenu = [safeThis = juce::Component::SafePointer<UserSelectRectangle2> (this)] (juce::PopupMenu menu)
    {
        if (safeThis == nullptr)
            return;

        // The one item is offered as a hint to the paste key; choosing it does nothing.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (safeThis.getComponent()));
    };

    startTimer (hueTimerMs);
}

UserSelectRectangle2::~UserSelectRectangle2()
{
    stopTimer();
}

void UserSelectRectangle2::mouseEnter (const juce::MouseEvent& event)
{
    // The band covers part of its parent, so the enter event is passed on in the parent's
    // coordinates.
    if (auto* parent = getParentComponent())
        parent->mouseEnter (event.getEventRelativeTo (parent));
}

void UserSelectRectangle2::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() && showContextMenu)
    {
        juce::PopupMenu menu;
        menu.addItem (pasteItemId, config::utils::interfaceText (language, pasteTextId), true);
        showContextMenu (menu);
    }

    grabPosition = event.getPosition();

    // With the band at (50, 40) and a press at (60, 45) in the parent, the offset is (10, 5);
    // subtracting it later keeps the grabbed spot under the pointer.
    if (auto* parent = getParentComponent())
        grabOffset = event.getEventRelativeTo (parent).getPosition() - getPosition();
    else
        grabOffset = event.getPosition();

    if (event.mods.isShiftDown() && event.mods.isCommandDown())
    {
        isCopyDragging = true;

        if (onCopyDragState)
            onCopyDragState (getBounds(), true);
    }
}

void UserSelectRectangle2::mouseDrag (const juce::MouseEvent& event)
{
    auto* parent = getParentComponent();
    const auto inParent = parent != nullptr ? event.getEventRelativeTo (parent).getPosition()
                                            : event.getPosition() + getPosition();

    if (isCopyDragging)
    {
        if (onCopyDragMoved)
            onCopyDragMoved (inParent - grabOffset);

        return;
    }

    const auto mode = event.mods.isShiftDown() ? free : (event.mods.isCommandDown() ? verticalOnly : horizontalOnly);
    const auto target = inParent - grabOffset;
    // Measured in the band's own coordinates. As the band follows the pointer, this is just the
    // latest movement: grabbed at x 10 and now at 13 gives -3, and after the move the pointer is
    // at 10 again. On a locked axis the band does not follow, so that value is the whole distance
    // since the press; the mode tells the handler which axis counts.
    const auto step = grabPosition - event.getPosition();

    setTopLeftPosition (mode == verticalOnly ? getX() : target.x,
                        mode == horizontalOnly ? getY() : target.y);

    if (onDragStep)
    {
        // Stays empty without a mutex; otherwise it is released at the end of this block, after
        // the handler returns.
        std::unique_lock<std::mutex> lock;

        if (mutex != nullptr)
            lock = std::unique_lock<std::mutex> (*mutex);

        onDragStep (step.x, step.y, mode);
    }
}

void UserSelectRectangle2::mouseUp (const juce::MouseEvent& event)
{
    if (isCopyDragging)
    {
        // Cleared before the callbacks run, so they already see the copy-drag as over.
        isCopyDragging = false;

        if (onCopyDragState)
            onCopyDragState (getLocalBounds(), false);

        // The band has not moved during the copy-drag, so this is the full negated distance:
        // grabbed at x 10 and released at 40 gives -30.
        if (onCopyDrop)
            onCopyDrop (grabPosition - event.getPosition());

        if (onCopyDragFinished)
            onCopyDragFinished();
    }

    if (onRectangleReleased)
        onRectangleReleased();

    if (auto* parent = getParentComponent())
        parent->repaint();
}

void UserSelectRectangle2::timerCallback()
{
    // 0.01 turn every 41 ms takes 100 ticks, about 4.1 s, for a full round of hues.
    bandColour = bandColour.withRotatedHue (hueStepPerTick);
    repaint();
}
