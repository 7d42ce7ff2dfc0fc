/*
 * Keeps everything that depends on the grid's zoom in step with it, and turns stretch drags into
 * new note times. bind installs the callbacks, and from then on the viewport, the content area and
 * the stretch control drive this object. Each handler looks the content area up again and reads
 * the new zoom from the grid, so the callbacks that pass an old zoom must come after the grid has
 * taken the new one. Drag steps change notes and buttons directly, and the end of the drag asks
 * for the undo snapshot.
 */
#include "editor/ZoomWiring.h"

#include "pianoroll/WorldCoordinate.h"
#include "core/stickerManager.h"
#include "dialogs/StickyNotes.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/ContentsArea.h"
#include "pianoroll/NoteButton.h"

#include <cmath>

using pianoroll::ClipParam;
using pianoroll::clipParam;

namespace
{
/** A stretched note is never narrower than this while shrinking. */
constexpr int narrowestStretchPx = 4;
} // namespace

ZoomWiring::ZoomWiring (ZoomWiringContext& contextToUse)
    : context (contextToUse)
{
}

// Without a content area nothing is bound, the stretch control included, so this has to be called
// once that area exists.
void ZoomWiring::bind()
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return;

    area->gridViewport.getGridZoom = [this] (bool horizontal) { return getGridZoom (horizontal); };
    area->gridViewport.layoutViewportZoom = [this] (float oldZoom, int, int) { scalePlayCursorToZoom (oldZoom); };
    area->gridViewport.applyWheelZoom = [this] (bool horizontal, float oldZoom) { scaleStickersToZoom (horizontal, oldZoom); };
    area->onGridZoomChanged = [this] (float) { mirrorGridZoom(); };

    auto& stretch = context.stretchControl();
    stretch.referenceComponent = &area->grid;
    stretch.onDrag = [this] (dragDirectionEnum, juce::Point<int> start, juce::Point<int>, juce::Point<int> current)
    { stretchSelectedNotes (start, current); };
    stretch.onDragEnd = [this] { endStretch(); };
}

float ZoomWiring::getGridZoom (bool horizontal)
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return 1.0f;

    return horizontal ? area->grid.zoomX : area->grid.zoomY;
}

void ZoomWiring::mirrorGridZoom()
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return;

    auto& mapping = context.editorZoom();
    context.keptHorizontalZoom() = area->grid.zoomX;
    mapping.zoomX = area->grid.zoomX;
    context.keptVerticalZoom() = area->grid.zoomY;
    mapping.zoomY = area->grid.zoomY;
}

void ZoomWiring::scalePlayCursorToZoom (float oldZoom)
{
    auto* area = context.findContentsArea();
    if (area == nullptr || oldZoom <= 0.0f)
        return;

    auto& cursor = area->grid.playCursorLine;
    const auto x = cursor.getX();
    // Leaving here also skips the flip of the rounding flag, so a cursor resting at 0 does not
    // disturb the alternation.
    if (x <= 0)
        return;

    // A cursor at 101 going from zoom 1 to 1.5 scales to 151.5, which becomes 152 on a rounding-up
    // step and 151 on a truncating one.
    auto scaled = (float) x * (area->grid.zoomX / oldZoom);
    if (isCursorZoomRoundUp)
        scaled = std::ceil (scaled);

    isCursorZoomRoundUp = ! isCursorZoomRoundUp;

    cursor.cursorXInt = (int) scaled;
    cursor.setBounds (cursor.cursorXInt, cursor.getY(), cursor.getWidth(), cursor.getHeight());

    // The floating-point position is rewritten only during playback; on a rounding-up step it
    // receives the whole number as well.
    if (area->grid.isPlaying.load())
        cursor.cursorX = scaled;
}

void ZoomWiring::scaleStickersToZoom (bool horizontal, float oldZoom)
{
    if (context.stickers().notes.isEmpty() || oldZoom <= 0.0f)
        return;

    const auto newZoom = getGridZoom (horizontal);
    // Only the ratio is handed on: going from zoom 1 to 1.25 passes 1.25, and from 1.25 back to 1
    // passes 0.8.
    stickyNotes::followZoom (context.stickers(), horizontal, newZoom / oldZoom, isStickerZoomRoundUp);
}

void ZoomWiring::stretchSelectedNotes (juce::Point<int> start, juce::Point<int> current)
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return;

    auto& grid = area->grid;
    const auto& selection = grid.noteButtonManager.userSelectedArray;

    // A drag that began at the grid's left edge has no scale (it would divide by 0).
    if (selection.isEmpty() || start.x == 0 || grid.zoomX <= 0.0f)
        return;

    const juce::MessageManagerLock lock;
    const auto lengthTicks = clipParam (grid.params, ClipParam::clipTicks);
    // This is the scale at zoom 1; the conversions below divide by zoomX to bring zoomed pixels
    // back to it.
    const auto ticksPerPixel = (double) lengthTicks / config::gridLayout::pixelsPerClip;
    // A drag from x = 200 to x = 300 gives 1.5, and one back to x = 100 gives 0.5.
    const auto factor = (double) current.x / (double) start.x;
    auto& startBounds = context.stretchControl().startBounds;

    // Filled only while empty, so later steps scale the same original bounds instead of
    // compounding the previous step's result.
    if (startBounds.isEmpty())
        for (auto* button : selection)
            startBounds.add (button->getBounds());

    const auto anchor = (double) selection.getFirst()->getX();

    for (int i = 0; i < selection.size(); ++i)
    {
        auto* button = selection[i];
        const auto before = i < startBounds.size() ? startBounds[i] : juce::Rectangle<int>();
        auto& note = button->note;

        auto x = (double) button->getX();
        if (i > 0)
        {
            // With the anchor at 100, a note that began at 140 and a factor of 1.5, the new x is
            // 100 + 40 * 1.5 = 160.
            x = anchor + (before.getX() - anchor) * factor;
            // x is cut to a whole pixel before conversion; at zoom 2, pixel 160 counts as 80
            // unzoomed pixels.
            note.dStartTime = (double) (int) x * ticksPerPixel / grid.zoomX;
        }

        auto width = before.getWidth() * factor;
        // A 12 px note at factor 0.25 would be 3 px wide, so its button is held at 4 px and its
        // end time is not rewritten in this step.
        if (factor < 1.0 && width < narrowestStretchPx)
            width = narrowestStretchPx;
        else
            note.dEndTime = (double) (int) (x + width) * ticksPerPixel / grid.zoomX;

        // Called after both times are settled, since the slot receives them with the note's id;
        // the button itself stays in the selection.
        NoteGridEventModel::callIfBound (button->onNoteButtonDeleted, note.id, note.dStartTime, note.dEndTime);
        button->setBounds (juce::Rectangle<float> ((float) x, (float) button->getY(), (float) width, (float) button->getHeight())
                               .toNearestIntEdges());
    }

    // The clip's listeners are told once per drag step, after the loop, so they find the whole
    // selection already moved.
    const auto shown = clipParam (grid.params, ClipParam::clipIndex);
    NoteGridEventModel::callIfBound (grid.onClipNoteRangeChanged, shown);
    NoteGridEventModel::callIfBound (grid.onClipNotesChanged, shown);
}

void ZoomWiring::endStretch()
{
    if (auto* area = context.findContentsArea())
        NoteGridEventModel::callIfBound (area->grid.pushUndoSnapshot);
}
