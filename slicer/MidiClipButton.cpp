/*
 * Implements a pad that holds one clip of a MIDI file, plays it, shows it in the grid and exports
 * it by drag. A file is parsed into midiFile, the clip at clipIndex is copied into notes, and its
 * header fields follow. Clicks and key presses meet in playAndShow, which drives the editor and
 * then sends the clip to the grid. filePath and isLocked decide whether the pad can step through
 * clips, be re-cut or be restored. Handlers may delete the pad, so code that continues after them
 * checks a SafePointer first.
 */
#include "slicer/MidiClipButton.h"

#include "core/ConfigDefaultTypeface.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "slicer/ClipMidiExport.h"
#include "core/ComponentIds.h"

namespace
{
constexpr int lockCornerSize = 16;
constexpr int cornerRadius = 7;

/** The left (0) or right (1) half of the 50 x 42 arrow picture. */
juce::Image arrowHalf (int half)
{
    return config::utils::cutImage (config::utils::loadEmbeddedImage ("arrow3_png"), { half * 25, 0, 25, 42 });
}

// Looks at the name alone, ignoring case, so it can answer while a drag is still hovering.
bool isMidiFileName (const juce::String& path)
{
    const auto lower = path.toLowerCase();
    return lower.endsWith (".mid") || lower.endsWith (".midi");
}

// Stricter than the name test: the file must also exist on disk at this moment.
bool isExistingMidiFile (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    return (extension == ".mid" || extension == ".midi") && file.existsAsFile();
}
} // namespace

MidiClipButton::MidiClipButton (int index, config::Languge* language)
    : padIndex (index),
      tmpFolder (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
                 + "/Korvanta/Tmp"),
      midiFile (std::make_unique<ltMidi::MidiFile>())
{
    lang = language;
    previousArrowImage = arrowHalf (0);
    nextArrowImage = arrowHalf (1);

    openOutputFile = [] (const juce::File& file) -> std::unique_ptr<juce::OutputStream>
    {
        auto stream = std::make_unique<juce::FileOutputStream> (file, 16384);

        // A null stream is how writeClipFile learns that the file could not be opened.
        if (! stream->openedOk())
            return nullptr;

        // An existing file would be appended to: start it afresh.
        stream->setPosition (0);
        // truncate cuts at the current position, so the rewind has to come first; otherwise the
        // old content would stay.
        stream->truncate();
        return stream;
    };

    // The `true` lets the drop target move or change the files instead of only copying them.
    startExternalDrag = [] (const juce::StringArray& files, std::function<void()> onEnd)
    { return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, true, nullptr, std::move (onEnd)); };

    showDragFailure = [] (const juce::String& title, const juce::String& message)
    { juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, title, message); };
}

MidiClipButton::~MidiClipButton() = default;

//==============================================================================
void MidiClipButton::setMidiClip (const ltMidi::MidiClip* clip)
{
    // A null or empty clip changes nothing: the notes already held stay.
    if (clip == nullptr || clip->notes.isEmpty())
        return;

    notes.clear();
    loadedNotes.clear();

    // Times are shifted so that the first note in the list starts at 0. If it starts at 384, a
    // note from 480 to 576 becomes 96 to 192. The clip's own notes are left as they are.
    const auto offset = clip->notes.getFirst()->dStartTime;
    highestKey = lowestKey = clip->notes.getFirst()->nKey;

    for (auto* source : clip->notes)
    {
        highestKey = juce::jmax (highestKey, source->nKey);
        lowestKey = juce::jmin (lowestKey, source->nKey);

        // Each list owns its own copy of every note, so a change to `notes` does not reach
        // loadedNotes.
        for (auto* list : { &loadedNotes, &notes })
        {
            auto* copy = list->add (new ltMidi::ltMidiNote (*source));
            copy->dStartTime -= offset;
            copy->dEndTime -= offset;
        }
    }

    bpm = clip->bpm;
}

void MidiClipButton::takeClipHeader (const ltMidi::MidiClip& clip)
{
    lengthTicks = clip.lengthTicks;
    numerator = clip.numerator;
    denominator = clip.denominator;
    ticksPerQuarter = clip.ticksPerQuarter;
    bpm = clip.bpm;
    key = clip.key;
    isMajor = clip.isMajor;
}

int MidiClipButton::getOwnClipCount() const
{
    // A file without tracks counts as holding no clip: no step, no arrow.
    return midiFile->trackClips.isEmpty() ? 0 : midiFile->trackClips.getFirst()->size();
}

bool MidiClipButton::isLastOwnClip() const
{
    // With no clips the comparison is against -1, so an index of 0 counts as the last and no step
    // forward is offered.
    return clipIndex >= getOwnClipCount() - 1;
}

bool MidiClipButton::loadAbdBindMidiFile2Pad (juce::File& file)
{
    // barsPerClip goes into the parse, so changing it takes a new parse of the file. On failure
    // the pad keeps its path and notes.
    if (! midiFile->ParseFileByJUCE (file.getFullPathName(), barsPerClip))
    {
        callIfBound (showBubbleMessage, this, text ("64") + file.getFullPathName());
        return false;
    }

    filePath = file.getFullPathName();
    const auto clipCount = getOwnClipCount();

    if (clipCount == 0)
        return false;

    // The index may come from a saved context or from a finer division of the file. Index 9 in a
    // file that now has 4 clips becomes 3, which makes the unchecked access below valid.
    clipIndex = juce::jlimit (0, clipCount - 1, (int) clipIndex);
    const auto* clip = midiFile->trackClips.getFirst()->getUnchecked (clipIndex);
    setMidiClip (clip);
    takeClipHeader (*clip);

    // Only the selected pad may replace what the grid shows. Without a getPadSelection handler the
    // pad counts as selected. The result is still true, because the clip was loaded.
    if (getPadSelection && getPadSelection() != padIndex)
        return true;

    if (! resetPadSelection)
        return true;

    // The last value is 0 here, while sendClipToGrid sends 1 when the pad is played.
    auto values = getParms (false);
    resetPadSelection();
    callIfBound (loadNotesIntoGrid, notes, values);
    callIfBound (setTimeLineMarks, values);
    return true;
}

void MidiClipButton::loadFile()
{
    const juce::File file (filePath);

    // An unlocked pad is not reloaded, even if it still has a path. A file that has since
    // disappeared leaves the current notes in place.
    if (! isLocked || filePath.isEmpty() || ! juce::File::isAbsolutePath (filePath) || ! file.existsAsFile())
        return;

    // The loader takes a non-const reference, so it gets a copy of the const file.
    auto own = file;
    loadAbdBindMidiFile2Pad (own);
    repaint();
}

juce::Array<int> MidiClipButton::getParms (bool flag) const
{
    // Receivers get a plain array of numbers, so the position of each value is its meaning;
    // reordering them here would silently change what the receivers read.
    return { padIndex, numerator, denominator, lengthTicks, highestKey, lowestKey, ticksPerQuarter, bpm, flag ? 1 : 0 };
}

void MidiClipButton::prepareContext (config::utils::padContext context)
{
    // Restores the saved fields without reading the file. The notes come later through loadFile,
    // which also brings a stale clipIndex back into range.
    numerator = context.numerator;
    denominator = context.denominator;
    lengthTicks = context.lengthTicks;
    ticksPerQuarter = context.ticksPerQuarter;
    isMajor = context.isMajor;
    key = context.key;
    filePath = context.filePath;
    clipIndex = context.clipIndex;
    barsPerClip = context.barsPerClip;
    isCurrentPad = context.isActive;
    highestKey = context.highestKey;
    lowestKey = context.lowestKey;
    bpm = context.bpm;
    isLocked = context.isLocked;
    // Loop bounds are cut to whole numbers, toward zero.
    loopStart = std::trunc (context.rangeStart);
    loopEnd = std::trunc (context.rangeEnd);

    // Notes already present outweigh the saved key range, which is then computed again from them.
    if (! notes.isEmpty())
        CalculateMaxAndMin();
}

config::utils::padContext MidiClipButton::getContext() const
{
    config::utils::padContext context;
    context.padIndex = padIndex;
    context.lengthTicks = lengthTicks;
    context.numerator = numerator;
    context.denominator = denominator;
    context.ticksPerQuarter = ticksPerQuarter;
    context.isMajor = isMajor;
    context.key = key;
    context.highestKey = highestKey;
    context.lowestKey = lowestKey;
    context.bpm = bpm;
    context.isLocked = isLocked;
    // The path is handed out just for a locked pad, so an unlocked one is restored without a file.
    context.filePath = isLocked ? filePath : juce::String();
    context.clipIndex = clipIndex;
    context.barsPerClip = barsPerClip;
    context.isActive = isCurrentPad;
    context.rangeStart = loopStart;
    context.rangeEnd = loopEnd;
    return context;
}

void MidiClipButton::CalculateMaxAndMin()
{
    // Without notes the key range stays as it was, for example as restored from a context.
    if (notes.isEmpty())
        return;

    highestKey = lowestKey = notes.getFirst()->nKey;

    for (auto* note : notes)
    {
        highestKey = juce::jmax (highestKey, note->nKey);
        lowestKey = juce::jmin (lowestKey, note->nKey);
    }
}

//==============================================================================
MidiClipButton::Zone MidiClipButton::zoneForPress (int w, int h, int x, int y, bool hasFile) noexcept
{
    // The corner is tested first and works without a file. On a pad of 100 x 60 it covers x from
    // 84 and y from 44.
    if (x >= w - juce::jmin (w, lockCornerSize) && y >= h - juce::jmin (h, lockCornerSize) && x < w && y < h)
        return Zone::lockCorner;

    if (! hasFile)
        return Zone::body;

    // The strips are 12% of the width each and leave out 16 pixels at the top and bottom. On a pad
    // of 100 x 60 the previous strip is x 0 to 11, the next strip x 88 to 99, both for y 16 to 43.
    // A pad 32 pixels high or less has no strips.
    const auto a = (int) (0.12 * w);
    const bool inBand = y >= 16 && y < juce::jmax (h - 32, 0) + 16;

    if (inBand && x >= 0 && x < juce::jmin (w, a))
        return Zone::previousStrip;

    if (inBand && x >= w - juce::jmin (w - juce::jmin (w, a), a) && x < w)
        return Zone::nextStrip;

    return Zone::body;
}

int MidiClipButton::stripForHover (int w, int h, int x, int y) noexcept
{
    // Uses the same strip width and, for pads higher than 32 pixels, the same band as
    // zoneForPress, so an arrow appears where a press would step. Keep the two in agreement. The
    // result 0 is the previous strip, 1 the next strip and 2 neither.
    const auto a = (int) (0.12 * w);
    const auto bottom = juce::jmax (h - 16, 0);
    const auto top = juce::jmin (bottom, 16);

    if (y < top || y >= bottom)
        return 2;

    if (x >= 0 && x < juce::jmin (a, w))
        return 0;

    if (x >= w - juce::jmin (w - juce::jmin (a, w), a) && x < w)
        return 1;

    return 2;
}

juce::String MidiClipButton::keyName (int keySignature, bool isMajor)
{
    // A signature names its major key and, three semitones below, its relative minor: one
    // flat is F major or D minor.
    static const char* const majorNames[] { "bC", "bG", "bD", "bA", "bE", "bB", "F", "C", "G", "D", "A", "E", "B", "#F", "#C" };
    static const char* const minorNames[] { "bA", "bE", "bB", "F", "C", "G", "D", "A", "E", "B", "#F", "#C", "#G", "#D", "#A" };
    const auto& names = isMajor ? majorNames : minorNames;
    // Index 7 is the signature without sharps or flats, so -1 reads index 6, F or D. A value
    // outside -7 to 7 falls back to C major or A minor.
    return keySignature >= -7 && keySignature <= 7 ? names[keySignature + 7] : names[7];
}

//==============================================================================
juce::Component* MidiClipButton::ancestor (int levels) const
{
    // One level is the direct parent. The walk ends with null when the chain is shorter than
    // asked.
    auto* component = const_cast<MidiClipButton*> (this)->getParentComponent();

    for (int i = 1; i < levels && component != nullptr; ++i)
        component = component->getParentComponent();

    return component;
}

NoteGridEventModel* MidiClipButton::ancestorRecord (int levels) const
{
    // Null if there is no such ancestor or if it is not a NoteGridEventModel. Callers pass fixed
    // depths, so putting another component between the pad and its ancestors makes them look at
    // the wrong level.
    return dynamic_cast<NoteGridEventModel*> (ancestor (levels));
}

juce::String MidiClipButton::text (const char* textId) const
{
    return config::utils::interfaceText (lang, textId);
}

//==============================================================================
void MidiClipButton::mouseMove (const juce::MouseEvent& e)
{
    const auto w = getWidth(), h = getHeight();
    const auto x = e.x, y = e.y;
    const bool overCorner = x >= juce::jmax (w - 16, 0) && y >= juce::jmax (h - 16, 0) && x < w && y < h;
    setMouseCursor (overCorner ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    // Without a file there are no clips to step through, so hovering needs no arrows.
    if (filePath.isEmpty())
        return;

    const auto strip = stripForHover (w, h, x, y);

    // Repaints when the strip changes, not on every movement of the mouse.
    if (strip == hoverStrip)
        return;

    hoverStrip = strip;

    if (strip == 0)
        repaint (0, 0, juce::jmin (w, 25), h);
    else if (strip == 1)
        repaint (w - juce::jmin (w, 31), 0, juce::jmin (w, 31), h);
    else
        repaint();
}

void MidiClipButton::mouseExit (const juce::MouseEvent& e)
{
    juce::TextButton::mouseExit (e);

    // The mouse can leave straight from a strip without a further move event, so the arrow is
    // taken away here.
    if (filePath.isNotEmpty() && hoverStrip != 2)
    {
        hoverStrip = 2;
        repaint();
    }
}

void MidiClipButton::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    const bool hasFile = filePath.isNotEmpty();

    switch (zoneForPress (getWidth(), getHeight(), e.x, e.y, hasFile))
    {
        case Zone::lockCorner:
        {
            isLocked = ! isLocked;
            const auto cw = juce::jmin (getWidth(), lockCornerSize), ch = juce::jmin (getHeight(), lockCornerSize);
            repaint (getWidth() - cw, getHeight() - ch, cw, ch);

            // Unlocking by the corner forgets the file, which also ends clip stepping. The notes
            // stay and can still be played.
            if (! isLocked)
                filePath.clear();

            callIfBound (onPadLockChanged, (int) padIndex, isLocked);
            return;
        }

        // At the first clip there is nothing to step back to, so the press falls through to
        // playClick like one on the body. The next strip does the same at the last clip.
        case Zone::previousStrip:
            if (clipIndex > 0)
            {
                --clipIndex;
                stepToClip();
                return;
            }
            break;

        case Zone::nextStrip:
            if (clipIndex >= 0 && ! isLastOwnClip())
            {
                ++clipIndex;
                stepToClip();
                return;
            }
            break;

        case Zone::body:
            break;
    }

    playClick();
}

void MidiClipButton::stepToClip()
{
    juce::File file (filePath);

    // If the file is gone or is no longer a MIDI file by name, the press counts as a plain click
    // and plays the notes still held.
    if (! juce::File::isAbsolutePath (filePath) || ! isExistingMidiFile (file))
    {
        playClick();
        return;
    }

    loadAbdBindMidiFile2Pad (file);
    repaint();
    // Saved after the load, so that the stored context carries the new index and the new clip's
    // header.
    callIfBound (savePadsContext);
}

void MidiClipButton::sendClipToGrid (bool andLoopRange)
{
    auto values = getParms (true);
    callIfBound (loadNotesIntoGrid, notes, values);
    callIfBound (setTimeLineMarks, values);

    if (andLoopRange)
        callIfBound (setLoopRange, (int) padIndex, loopStart, loopEnd);
}

void MidiClipButton::playClick()
{
    // An empty pad does nothing, and neither does any pad while the grid reports that it is not
    // editable. Without a handler the grid counts as editable.
    if (! callIfBoundOr (queryGridEditable, true) || notes.isEmpty())
        return;

    // The SafePointer becomes null if the handler deletes this pad; touching a member after that
    // would be a use of freed memory.
    juce::Component::SafePointer<MidiClipButton> self (this);
    callIfBound (onPadClicked, (int) padIndex);

    if (self == nullptr)
        return;

    // Set after the handler has run, so this value stands whatever the handler did to the flag.
    isCurrentPad = true;
    repaint();
    playAndShow (false);
}

void MidiClipButton::buttonStateChanged()
{
    auto* top = getTopLevelComponent();

    // Mouse presses are handled in mouseDown, so letting them through here would start the clip
    // twice. Changes during a drag, or without a window on the desktop, are ignored as well.
    if (isDragging || isMouseButtonDown() || top == nullptr || ! top->isOnDesktop())
        return;

    if (! callIfBoundOr (queryGridEditable, true) || notes.isEmpty())
        return;

    // Hover changes also arrive here and take the release branch, which is harmless because
    // releaseByKey acts only on a recorded key press.
    if (getState() == juce::Button::buttonDown)
        pressByKey();
    else
        releaseByKey();
}

void MidiClipButton::pressByKey()
{
    juce::Component::SafePointer<MidiClipButton> self (this);
    callIfBound (onPadClicked, (int) padIndex);

    if (self == nullptr)
        return;

    // The key may have come up while the handler ran. Starting the clip now would leave it without
    // a release to stop it.
    if (getState() != juce::Button::buttonDown)
    {
        releaseByKey();
        return;
    }

    isCurrentPad = true;
    // Lets releaseByKey tell the end of a key press from other state changes.
    isKeyPressed = true;
    repaint();
    playAndShow (true);
}

void MidiClipButton::playAndShow (bool byKey)
{
    juce::Component::SafePointer<MidiClipButton> self (this);
    auto* editor = ancestorRecord (5);

    // Used when clicks are silent: the editor receives the notes instead of playing them, with its
    // cursor moved to 0 first.
    auto handOver = [this, editor]
    {
        if (editor != nullptr && editor->sendPadNotesToEditor)
        {
            callIfBound (editor->setPlayCursorX, 0);
            editor->sendPadNotesToEditor (notes);
        }
    };

    // Tempo and resolution go ahead of the notes, so the editor already has them when it plays or
    // takes over the clip.
    if (editor != nullptr)
    {
        callIfBound (editor->syncHostTempo);
        callIfBound (editor->setTicksPerQuarter, (int) ticksPerQuarter);
    }

    // Without a handler the pad is audible.
    if (! callIfBoundOr (isPadClickSilent, false))
    {
        if (editor != nullptr)
        {
            callIfBound (editor->setPlayCursorX, 0);
            juce::Array<int> padOnly { (int) padIndex };
            callIfBound (editor->playPadNotes, notes, padOnly);
        }
    }
    else if (! byKey)
    {
        handOver();
    }

    // The calls into the editor may have deleted the pad, and the rest uses its members.
    if (self == nullptr)
        return;

    sendClipToGrid (true);

    // A key press shows the clip in the grid before the silent hand-over, a click after it.
    if (byKey && callIfBoundOr (isPadClickSilent, false))
        handOver();
}

void MidiClipButton::stopIfNotTriggering()
{
    // Playback is stopped only if a canTriggerPads handler exists and answers false. With no
    // handler, releasing the pad leaves the clip playing.
    if (canTriggerPads && ! canTriggerPads())
    {
        if (auto* editor = ancestorRecord (5))
            callIfBound (editor->stopPlayback);

        callIfBound (requestGridRepaint);
    }
}

void MidiClipButton::releaseByKey()
{
    if (isKeyPressed)
        stopIfNotTriggering();

    isKeyPressed = false;
}

void MidiClipButton::mouseUp (const juce::MouseEvent& e)
{
    // On a mouse-up JUCE still reports the button that was just released, so this test recognises
    // the end of a left click.
    if (e.mods.isLeftButtonDown())
    {
        stopIfNotTriggering();
        isKeyPressed = false;
        return;
    }

    if (e.mods.isPopupMenu())
    {
        // The menu answers later, when the pad may already be gone. The callback therefore
        // captures the SafePointer and not the pad itself.
        juce::Component::SafePointer<MidiClipButton> self (this);
        buildMenu().showMenuAsync (juce::PopupMenu::Options(), [self] (int result) { deliverMenuResult (self, result); });
    }
}

//==============================================================================
juce::PopupMenu MidiClipButton::buildMenu() const
{
    juce::PopupMenu menu;

    // The bar counts are offered under the conditions loadFile needs, since choosing one cuts the
    // file again.
    if (isLocked && filePath.isNotEmpty())
    {
        juce::PopupMenu bars;
        int itemId = firstBarsItem;

        // The ids run upward from firstBarsItem, and handleMenuResult turns them back into an
        // index. This order must match barCounts there.
        for (auto* count : { "1", "2", "4", "8", "16" })
            bars.addItem (itemId++, count);

        menu.addSubMenu (text ("7"), bars);
        menu.addSeparator();
    }

    menu.addItem (extractRhythmItem, text ("229"));
    menu.addItem (extractTonesItem, text ("230"));
    menu.addSeparator();
    menu.addItem (createNewPadItem, text ("233"));
    menu.addSeparator();
    menu.addItem (lockPadItem, text ("247"));
    return menu;
}

void MidiClipButton::deliverMenuResult (juce::Component::SafePointer<MidiClipButton> pad, int itemId)
{
    if (pad != nullptr)
        pad->handleMenuResult (itemId);
}

void MidiClipButton::handleMenuResult (int itemId)
{
    static constexpr int barCounts[] { 1, 2, 4, 8, 16 };

    // The third entry, firstBarsItem + 2, selects 4 bars. The new count takes effect through the
    // reload.
    if (itemId >= firstBarsItem && itemId < firstBarsItem + 5)
    {
        barsPerClip = barCounts[itemId - firstBarsItem];
        loadFile();
        return;
    }

    switch (itemId)
    {
        case extractRhythmItem: callIfBound (copyRhythmToClip, (int) ticksPerQuarter, notes); break;
        case extractTonesItem: callIfBound (copyTonesToClip, (int) ticksPerQuarter, notes); break;
        case createNewPadItem: createNewPad(); break;
        case lockPadItem:
        {
            isLocked = ! isLocked;
            const auto cw = juce::jmin (getWidth(), lockCornerSize), ch = juce::jmin (getHeight(), lockCornerSize);
            repaint (getWidth() - cw, getHeight() - ch, cw, ch);
            break;
        }
        // A menu closed without a choice reports 0 and ends here.
        default: break;
    }
}

void MidiClipButton::createNewPad()
{
    highestKey = lowestKey = 64;
    numerator = denominator = 4;
    isMajor = true;
    // 384 ticks are one 4/4 bar at 96 ticks per quarter; the note below ends at 96, after one
    // quarter.
    lengthTicks = 384;
    ticksPerQuarter = 96;
    bpm = 120;
    key = 0;

    notes.clear();
    loadedNotes.clear();
    auto* note = loadedNotes.add (new ltMidi::ltMidiNote());
    note->id = ltMidi::MidiFile::takeNoteId();
    note->nKey = 64;
    note->nVelocity = 100;
    note->dEndTime = 96;
    note->channel = 1;
    // The copy keeps the id, so the note can be matched between the two lists.
    notes.add (new ltMidi::ltMidiNote (*note));

    // The defaults agree with the 4/4 and C major set above. The resolution is not taken from
    // here: writeClipFile uses the pad's own ticksPerQuarter.
    ClipMidiExport::Settings settings;
    const juce::File file (tmpFolder + "/" + ClipMidiExport::fileNameFor (juce::Time::getCurrentTime()));

    if (writeClipFile (file, ClipMidiExport::buildPlainSequence (notes, settings)))
    {
        filePath = file.getFullPathName();
        isLocked = true;
    }
    else
    {
        callIfBound (showBubbleMessage, this, text ("70"));
    }

    // Loading goes through the same route as a dropped file, so the new pad is read back from
    // disk, saved and requested to play like any other.
    if (filePath.isNotEmpty())
        filesDropped (juce::StringArray (filePath), 0, 0);
}

bool MidiClipButton::writeClipFile (const juce::File& file, const juce::MidiMessageSequence& sequence)
{
    // A folder that is not an absolute path, or an absent opener, counts as a failed write.
    auto stream = juce::File::isAbsolutePath (tmpFolder) && openOutputFile ? openOutputFile (file) : nullptr;

    if (stream == nullptr)
        return false;

    // Built in memory first: the framework's writer does not report a failed track write.
    juce::MemoryOutputStream bytes;
    auto written = ClipMidiExport::writeFile (sequence, ticksPerQuarter, bytes)
                && stream->write (bytes.getData(), bytes.getDataSize());
    // Buffered bytes reach the disk only now, so the status has to be read after the flush. A full
    // disk can show up here even though the write itself succeeded.
    stream->flush();

    // Just file streams have a status to ask for; with any other stream the result of the write
    // decides.
    if (auto* fileStream = dynamic_cast<juce::FileOutputStream*> (stream.get()))
        written = written && fileStream->getStatus().wasOk();

    // Closes the file before the possible delete below, since some systems refuse to delete an
    // open file.
    stream.reset();

    // A partial file would be mistaken for the clip by whoever finds it later.
    if (! written)
        file.deleteFile();

    return written;
}

//==============================================================================
bool MidiClipButton::isInterestedInFileDrag (const juce::StringArray& files)
{
    // A pad holds one file, so a drag of several is turned down as a whole.
    return files.size() == 1 && isMidiFileName (files[0]);
}

void MidiClipButton::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return;

    juce::File file (files[0]);

    if (! isExistingMidiFile (file))
        return;

    // The bar count has to be fetched before the load, because the parse divides the file by it.
    if (getBarsPerClip)
        barsPerClip = getBarsPerClip();

    clipIndex = 0;

    // A failed load leaves the lock as it was.
    if (loadAbdBindMidiFile2Pad (file))
        isLocked = true;

    callIfBound (savePadsContext);
    callIfBound (requestPlayPad, (int) padIndex);
    repaint();
}

//==============================================================================
void MidiClipButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // Held until startDragOut returns. A std::mutex cannot be locked twice by one thread, so
    // nothing called from there may take noteLock again.
    const std::lock_guard<std::mutex> hold (noteLock);

    // Movement under 8 pixels still counts as a click, and isDragging keeps further mouse events
    // from exporting the clip again.
    if (isDragging || notes.isEmpty() || e.getDistanceFromDragStart() < 8)
        return;

    // Set before the export starts; it is cleared by a failed write, a refused drag or the
    // callback at the end of the drag.
    isDragging = true;
    startDragOut();
}

void MidiClipButton::startDragOut()
{
    ClipMidiExport::Settings settings;
    settings.numerator = numerator;
    settings.denominator = denominator;
    settings.ticksPerQuarter = ticksPerQuarter;
    settings.key = key;
    settings.isMajor = isMajor;

    // The pedal and the speed are read from the live controls, found by component id below the
    // third ancestor. If a control is missing, its setting keeps the default: no pedal, speed 1.
    if (auto* settingsPanel = ancestor (3))
    {
        if (auto* pedal = config::utils::findComponentWithIDAs<juce::Button> (settingsPanel, config::componentIds::pedal))
            settings.pedal = pedal->getToggleState();

        if (auto* speed = config::utils::findComponentWithIDAs<juce::ComboBox> (settingsPanel, config::componentIds::speed))
            settings.speedFactor = ClipMidiExport::speedFactorForChoice (speed->getSelectedId());
    }

    if (auto* panel = ancestorRecord (1))
    {
        settings.controllerEvents = callIfBound (panel->getPreviewNoteArray);
        settings.tuningOn = callIfBound (panel->isSanFenSunYiOn);
        // Root 1, which is C, applies when the panel has no handler for it.
        settings.tuningRoot = callIfBoundOr (panel->getRootKey, 1);
        settings.ownChannels = callIfBound (panel->isMidiChannelOn);
    }

    const juce::File file (tmpFolder + "/" + ClipMidiExport::fileNameFor (juce::Time::getCurrentTime()));

    if (! writeClipFile (file, ClipMidiExport::buildSequence (notes, settings)))
    {
        // Without this reset the pad would refuse every later drag.
        isDragging = false;

        if (showDragFailure)
            showDragFailure (text ("67"), text ("68"));

        return;
    }

    // The end callback can come long after this method has returned, even after the pad was
    // deleted.
    juce::Component::SafePointer<MidiClipButton> self (this);
    const auto started = startExternalDrag && startExternalDrag (juce::StringArray (file.getFullPathName()), [self]
    {
        if (self != nullptr)
            self->isDragging = false;
    });

    // A drag the system refused never calls back: the pad must stay draggable.
    if (! started && self != nullptr)
        isDragging = false;
}

//==============================================================================
void MidiClipButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = getWidth(), h = getHeight();
    const auto bounds = juce::Rectangle<int> (0, 0, w, h).toFloat();
    const bool over = shouldDrawButtonAsHighlighted || isOver();
    const bool emphasised = over || isCurrentPad;

    // The gradient is translucent, about 30% opaque at the centre and 80% at the edge, so white
    // goes underneath to keep the background from showing through.
    if (isCurrentPad)
    {
        g.setColour (juce::Colour (0xffffffff));
        g.fillRoundedRectangle (bounds, (float) cornerRadius);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x4cffa500), (float) w / 2.0f, (float) h / 2.0f,
                                                 juce::Colour (0xccffa500), 0.0f, (float) h / 2.0f, true));
    }
    else
    {
        g.setColour (juce::Colour (over ? 0xffaaaaaa : 0xff8d8d8d));
    }

    // Fills with whatever was set above, the gradient for the current pad or the plain grey.
    g.fillRoundedRectangle (bounds, (float) cornerRadius);
    g.setColour (juce::Colour (isCurrentPad ? 0xffffa500 : 0xff7f7f7f));
    g.drawRoundedRectangle (bounds, (float) cornerRadius, 3.0f);

    // An empty pad shows its number and the arrows, but no key, time signature or miniature.
    if (notes.isEmpty())
    {
        g.setColour (isLocked ? juce::Colour (0xffff0000) : juce::Colours::white);
        g.drawText (juce::String (padIndex + 1) + "  ", 0, 0, w, h, juce::Justification::bottomRight, true);
        paintArrows (g, w, h);
        return;
    }

    // A clip without length has nothing to scale its notes by.
    if (lengthTicks <= 0)
        return;

    paintMiniature (g, w, h, emphasised);

    g.setColour (juce::Colour (0xff4b4b4b));
    g.drawText (juce::String (numerator) + "/" + juce::String (denominator) + " ", 0, 0, w, h,
                juce::Justification::topRight, true);
    g.drawText (" " + keyName (key, isMajor) + " " + (isMajor ? "Maj" : "min"), 0, 0, w, h, juce::Justification::topLeft, true);
    paintPadNumber (g, w, h, emphasised);
    paintArrows (g, w, h);
}

void MidiClipButton::paintMiniature (juce::Graphics& g, int w, int h, bool emphasised)
{
    // Two keys of margin are added above and below unless that would pass the MIDI range. Keys 60
    // to 72 give 74 and 58, a range of 16; on a pad 64 high each key gets 4 pixels, so key 72 lies
    // at y 8 and key 60 at y 56.
    const auto top = highestKey >= 126 ? highestKey : highestKey + 2;
    const auto bottom = lowestKey <= 1 ? lowestKey : lowestKey - 2;
    // The fallback of 2 keeps the division for rowHeight away from zero.
    const auto range = top - bottom != 0 ? top - bottom : 2;
    // The clip's length fills the pad's width: with 384 ticks on 96 pixels, a note from 96 to 192
    // starts at x 24 and is 24 long.
    const auto pixelsPerTick = (float) w / (float) lengthTicks;
    const auto rowHeight = (float) h / (float) range;
    const auto thickness = emphasised ? 2.0f : 1.0f;

    const auto backgroundId = juce::ResizableWindow::backgroundColourId;
    auto& laf = getLookAndFeel();
    g.setColour (laf.isColourSpecified (backgroundId) ? laf.findColour (backgroundId) : juce::Colours::black);

    for (auto* note : notes)
    {
        auto y = (float) (top - note->nKey) * rowHeight;

        // A highest key of 126 or 127 gets no margin and would lie on the top edge, half cut off.
        // Such lines move 3 pixels inward, which also clears the border.
        if (y <= 0.0f)
            y = 3.0f;
        else if (y >= (float) h)
            y = (float) h - 3.0f;

        const auto x = (float) note->dStartTime * pixelsPerTick;
        const auto length = (float) (note->dEndTime - note->dStartTime) * pixelsPerTick;
        // A horizontal line as a rectangle: the same pixels, without stroking a path.
        g.fillRect (juce::Rectangle<float> (x, y - thickness / 2.0f, length, thickness));
    }
}

void MidiClipButton::paintPadNumber (juce::Graphics& g, int w, int h, bool emphasised)
{
    const auto height = emphasised ? 16.0f : 14.0f;

    const auto face = config::installedDefaultTypefaceName();

    // A locked pad is bold in either case; the current font steps in when no default typeface is
    // installed.
    if (isLocked && face.isNotEmpty())
        g.setFont (juce::Font (face, height, juce::Font::bold));
    else if (isLocked)
        g.setFont (g.getCurrentFont().withHeight (height).boldened());
    else
        g.setFont (g.getCurrentFont().withHeight (height));

    g.setColour (isLocked ? juce::Colour (0xffff0000) : juce::Colours::white);
    g.drawText (juce::String (padIndex + 1) + "  ", 0, 0, w, h, juce::Justification::bottomRight, true);
}

void MidiClipButton::paintArrows (juce::Graphics& g, int w, int h)
{
    // The arrow keeps its own size and is centred vertically, whatever the height of the pad.
    const juce::RectanglePlacement centredUnscaled (juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yMid);

    // Hidden at the first clip, where a press on the strip would play instead of stepping.
    if (hoverStrip == 0 && clipIndex != 0 && previousArrowImage.isValid())
        g.drawImage (previousArrowImage,
                     juce::Rectangle<int> (2, 2, juce::jmax (juce::jmin (w - 4, 21), 0), juce::jmax (h - 4, 0)).toFloat(),
                     centredUnscaled);

    // On a pad 100 wide the arrow's area starts at x 71 and is 27 wide, inside the 31 columns that
    // mouseMove repaints for this strip.
    if (hoverStrip == 1 && getOwnClipCount() > 0 && ! isLastOwnClip() && nextArrowImage.isValid())
        g.drawImage (nextArrowImage,
                     juce::Rectangle<int> (w - juce::jmin (w, 31) + 2, 2, juce::jmax (juce::jmin (w, 31) - 4, 0), juce::jmax (h - 4, 0)).toFloat(),
                     centredUnscaled);
}
