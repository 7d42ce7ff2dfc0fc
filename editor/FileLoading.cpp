/*
 * Carries a loaded MIDI file from the browser to the pads, grid, timeline and track list, and
 * brings back the last session's state when a window opens. bindRecords has to run first, because
 * it connects the panels' callbacks to the handlers here. A restored file goes through
 * restoreBrowserLocation and onMidiFileLoaded, which then starts a wait that ends in
 * restorePadsFromSnapshot; a file opened by the user skips that restore and its clips are saved
 * instead. Lists shared with the audio thread are copied or swapped while holding
 * offlineNotesMutex.
 */
#include "editor/FileLoading.h"

#include "core/ConfigFile.h"
#include "core/GridLayout.h"
#include "core/PluginProcessor.h"
#include "editor/ProcessorBindings.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/RigthSideBar.h"
#include "slicer/xFileBrowser.h"

#include <map>

namespace
{
using pianoroll::ClipParam;
using pianoroll::clipParam;
using pianoroll::paramIndex;
constexpr const char* parsedTextId = "41";
constexpr const char* noUsableDataTextId = "63";
constexpr const char* keptOffsetProperty = "last_UserSetOffsets";

/** An empty pad shows this key as its highest and lowest note. */
constexpr int emptyPadKey = 64;

/** The zoom the cursor runs at relative to the grid's. */
constexpr double cursorZoomFactor = 0.5;

using NoteList = juce::OwnedArray<ltMidi::ltMidiNote>;

// Makes separate copies of the notes, so later edits on the pad don't reach the source. The source
// must not be the pad's own list, which is cleared first.
void replaceNotes (MidiClipButton& pad, const NoteList& source)
{
    pad.notes.clear();
    pad.notes.addCopiesOf (source);
}

/** The number of clips of the track the pads show; 0 without one. */
int clipCountOfSelectedTrack (const ltMidi::MidiFile& file)
{
    // The range test turns away -1 as well as a track number left over from a file with more
    // tracks, which getUnchecked would not catch.
    const auto* clips = juce::isPositiveAndBelow (file.selectedTrack, file.trackClips.size())
                            ? file.trackClips.getUnchecked (file.selectedTrack)
                            : nullptr;
    return clips != nullptr ? clips->size() : 0;
}

/** Raises the pad's own route of its notes and values to the grid and the timeline. */
void sendToGrid (MidiClipButton& pad, bool flag)
{
    // Grid and timeline share one set of values, taken from the pad at this moment.
    auto values = pad.getParms (flag);
    NoteGridEventModel::callIfBound (pad.loadNotesIntoGrid, pad.notes, values);
    NoteGridEventModel::callIfBound (pad.setTimeLineMarks, values);
}
} // namespace

// Each wait is given a way to look its component up instead of the component itself, because the
// pads can be rebuilt while a wait is running. Nothing starts here. The pad wait also holds out
// for the play cursor to be showing, since pads alone do not mean that the page is up.
FileLoading::FileLoading (PalvestrumAudioProcessor& processorToUse, FileLoadingContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse),
      rootFolderWait ([this]() -> juce::Component* { return &context.browserPanel(); },
                      [this] (bool showed) { restoreBrowserLocation (showed); }),
      demoFileWait ([this]() -> juce::Component* { return &context.browserPanel(); },
                    [this] (bool showed) { openDemoFile (showed); }),
      padRestoreWait ([this]() -> juce::Component*
                      {
                          const auto all = context.findPads();
                          auto& cursor = context.pianoRollPanel().contentsArea.grid.playCursorLine;
                          return ! all.isEmpty() && cursor.isShowing() ? all.getFirst() : nullptr;
                      },
                      [this] (bool)
                      {
                          // Restored even when the window never showed: the pads hold the
                          // clips either way, and a snapshot left pending would keep the pad
                          // cache from following the pads for the rest of the window's life.
                          if (editorRecordForRestore != nullptr)
                              restorePadsFromSnapshot (*editorRecordForRestore);
                      })
{
}

FileLoading::~FileLoading() = default;

int FileLoading::keptClipOffset() const
{
    // C's atoi: optional spaces and sign, then the leading digits; 0 when there are none.
    return ProcessorBindings::leadingInteger (processor.lastParms.getProperty (keptOffsetProperty).toString().trimStart());
}

juce::File FileLoading::demoFile()
{
    return HostVars::getDataFolder().getChildFile (config::file::demoMidiFile);
}

//==============================================================================
void FileLoading::bindRecords (NoteGridEventModel& ed)
{
    // The callbacks keep `this` and `ed` by reference, so both must outlive any call the panels
    // make through them.
    auto& browser = context.browserPanel();
    auto& page = context.pianoRollPanel();
    auto& padsPanel = page.settingsPanel.padArea.padsPanel;

    browser.getBrowserRootFolder = [this] { return processor.browserRootFolder; };
    browser.showFooterMessage = [&ed] (juce::String text) { NoteGridEventModel::callIfBound (ed.showFooterMessage, text); };
    browser.setBrowserLocation = [this] (const juce::String& folder, const juce::String& file)
    {
        processor.browserRootFolder = folder;
        processor.browserSelectedFile = file;
    };
    browser.onMidiFileLoaded = [this, &ed] (const ltMidi::MidiFile& file) { onMidiFileLoaded (file, ed); };

    // The browser's handler is looked up at the click, so it may be bound or replaced after this
    // line.
    context.trackListPanel().onTrackPadClicked = [this] (int track)
    { NoteGridEventModel::callIfBound (context.browserPanel().onTrackPadClicked, track); };

    // A copy of the callback bound above, so it has to come after that assignment; rebinding the
    // browser's later would not change the page's.
    page.showFooterMessage = browser.showFooterMessage;
    page.onClipOffsetChanged = [this] (int offset) { onClipOffsetChanged (offset); };
    page.onBarsPerClipChanged = [this] (int bars) { onBarsPerClipChanged (bars); };

    padsPanel.savePadsContext = [this] { savePadsContext2(); };
    // Which pad changed and how doesn't matter: the contexts of all pads are stored anew.
    padsPanel.onPadLockChanged = [this] (int, bool) { savePadsContext2(); };
    ed.savePadsContext = padsPanel.savePadsContext;
}

//==============================================================================
void FileLoading::AsyncSetRootDir (int stepMs, int limitMs)
{
    rootFolderWait.start (stepMs, limitMs);
}

void FileLoading::restoreBrowserLocation (bool browserShowed)
{
    // Bars and offset are put in place before the kept file is opened, so the load already finds
    // them. They are applied even when the browser never showed; only the folder and file depend
    // on that.
    auto& browser = context.browserPanel();
    auto& page = context.pianoRollPanel();
    auto& slicerBar = page.settingsPanel.bottomArea;
    const auto bars = (int) processor.barsPerClip;

    if (bars != 1)
    {
        page.contentsArea.grid.barsPerClip = bars;
        browser.barsPerClip = bars;
        slicerBar.barsCombo.setText (juce::String (bars), juce::dontSendNotification);
    }

    if (const auto offset = keptClipOffset(); offset > 0)
    {
        browser.midiFile.clipOffset = offset;
        // The box gets the kept text as it was stored, while the file gets the number read from
        // it. Passing false keeps the box from reporting this as a change by the user.
        slicerBar.offsetBox.setText (processor.lastParms.getProperty (keptOffsetProperty).toString(), false);
    }

    if (browserShowed && processor.browserRootFolder.isNotEmpty())
    {
        // Kept paths may be stale or relative; only an absolute, existing one is used.
        const auto& folderPath = processor.browserRootFolder;

        if (juce::File::isAbsolutePath (folderPath) && juce::File (folderPath).isDirectory())
        {
            browser.fileComponent->setRoot (juce::File (folderPath));
            browser.fileComponent->refresh();
        }

        const auto& filePath = processor.browserSelectedFile;

        if (filePath.isNotEmpty() && juce::File::isAbsolutePath (filePath) && juce::File (filePath).existsAsFile())
        {
            // With this flag down, onMidiFileLoaded takes the window's first file for a restored
            // one and brings back the pads from the snapshot.
            browser.openedByUser = false;
            NoteGridEventModel::callIfBound (browser.openMidiFileFromRoot, juce::File (filePath));
        }
    }

    // The flag lives in the processor, so a window reopened on the same processor does not
    // schedule the demo again.
    if (! processor.isDemoFileScheduled)
    {
        demoFileWait.start (waitStepMs, 2 * waitLimitMs);
        processor.isDemoFileScheduled = true;
    }
}

void FileLoading::openDemoFile (bool browserShowed)
{
    // A file the user opened while the window was still coming up stays: the demo is for an
    // empty browser only.
    if (! browserShowed || context.browserPanel().currentFilePath.isNotEmpty())
        return;

    if (const auto file = demoFile(); file.existsAsFile())
        NoteGridEventModel::callIfBound (context.browserPanel().openMidiFileFromRoot2, file);
}

//==============================================================================
void FileLoading::onMidiFileLoaded (const ltMidi::MidiFile& file, NoteGridEventModel& ed)
{
    auto& page = context.pianoRollPanel();
    auto& browser = context.browserPanel();

    if (ed.showFooterMessage)
        ed.showFooterMessage (context.text (file.trackClips.isEmpty() ? noUsableDataTextId : parsedTextId));

    // Only a change of path counts as a new file. When the same file is announced again, the
    // offset stays where the user put it, even if it shows empty pads.
    if (browser.currentFilePath != announcedFilePath)
    {
        announcedFilePath = browser.currentFilePath;
        turnToAPageWithClips();
    }

    // Runs after the offset has been settled, so the page sees the final one, and before
    // followShownPad, which looks at the notes this leaves in the pads.
    NoteGridEventModel::callIfBound (page.setMidiFile, file);
    followShownPad();
    NoteGridEventModel::callIfBound (ed.syncHostTempo);

    // The first pad speaks for all of them here: its resolution and clip length set the scale of
    // the grid.
    if (const auto all = context.findPads(); ! all.isEmpty())
    {
        NoteGridEventModel::callIfBound (ed.setTicksPerQuarter, (int) all.getFirst()->ticksPerQuarter);
        NoteGridEventModel::callIfBound (page.contentsArea.grid.setGridTickScale, (double) all.getFirst()->lengthTicks);
    }

    // While looping, the play cursor keeps its place across the load.
    if (! processor.isLoopEnabled.load())
        NoteGridEventModel::callIfBound (ed.setPlayCursorX, 0);

    auto& handled = context.firstFileHandled();

    // The restore below is only for the first file of a window, and only if the user did not open
    // it. In every other case the clips just loaded count, and the stored contexts and cache are
    // brought up to date from them.
    if (handled || browser.openedByUser)
    {
        handled = true;
        browser.openedByUser = false;

        // A snapshot that no restore is coming for (the window reopened without its last
        // file) is older than the clips just dealt: the pads' cache follows these.
        if (! padRestoreWait.isWaiting())
        {
            const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
            processor.isPadSnapshotPending = false;
        }

        NoteGridEventModel::callIfBound (ed.savePadsContext);
        // Comes after the pending flag was cleared, because the cache does not follow the pads
        // while a snapshot is pending.
        NoteGridEventModel::callIfBound (ed.syncPadNoteCache);
    }
    else
    {
        AsyncWaitAndSetClipPadsByIndex (ed);
        handled = true;
        browser.openedByUser = false;
    }

    NoteGridEventModel::callIfBound (context.trackListPanel().setMidiFile, file);
    context.padTriggerHold() = false;
}

void FileLoading::turnToAPageWithClips()
{
    // A new file keeps the offset the user paged to in the last one; when it has fewer
    // clips than that, its pads would all be empty, so they show its last page of clips.
    auto& file = context.browserPanel().midiFile;
    const auto offset = PianoSrollSettingPanelBottomArea::offsetShowingClips (file.clipOffset, clipCountOfSelectedTrack (file),
                                                                              context.findPads().size());

    if (offset == file.clipOffset)
        return;

    // The offset is kept in three places, the file, the processor and the text box, and they must
    // agree; the first is what the following deal of clips goes by.
    file.clipOffset = offset;
    processor.clipOffset = offset;
    context.pianoRollPanel().settingsPanel.bottomArea.offsetBox.setText (juce::String (offset), false);
}

void FileLoading::AsyncWaitAndSetClipPadsByIndex (NoteGridEventModel& ed)
{
    // Set before the wait starts, because its callback reads this pointer and restores nothing
    // while it is null. The record must live until the wait is over.
    editorRecordForRestore = &ed;
    padRestoreWait.start (waitStepMs, waitLimitMs);
}

void FileLoading::restorePadsFromSnapshot (NoteGridEventModel& ed)
{
    // Works in three passes over copies of the shared data: the first empties pads beyond the last
    // clip and gives the others their kept notes, the second reloads locked pads and marks the
    // selected one, and the third shows the selected pad in the grid.
    const auto all = context.findPads();

    // Copies taken under the lock: the audio thread reads the cache while it plays pads.
    std::map<int, std::unique_ptr<NoteList>> snapshot;
    juce::Array<config::utils::padContext> kept;
    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        for (const auto& [index, notes] : processor.padNotes)
        {
            auto copy = std::make_unique<NoteList>();

            // A null list becomes an empty copy, so its index still counts as held by the
            // snapshot.
            if (notes != nullptr)
                copy->addCopiesOf (*notes);

            snapshot[index] = std::move (copy);
        }

        for (const auto* padState : processor.padContexts)
            kept.add (*padState);
    }

    // Has to be asked before snapshot[i] is dereferenced: for a missing index the map would insert
    // a null pointer and return it.
    const auto holds = [&snapshot] (int i) { return snapshot.count (i) != 0; };

    if (! snapshot.empty() && ! all.isEmpty())
    {
        // The snapshot may replace the shown pad's notes: its next load is a new clip.
        context.pianoRollPanel().contentsArea.grid.params[paramIndex (ClipParam::clipIndex)] = -1;

        const auto clipCount = clipCountOfSelectedTrack (context.browserPanel().midiFile);

        for (int i = 0; i < all.size(); ++i)
        {
            auto& pad = *all.getUnchecked (i);
            const auto offset = keptClipOffset();

            // With offset 8 and 10 clips, pads 0 and 1 show clips 8 and 9, while pad 2 would need
            // clip 10 and is emptied. A pad whose kept context is locked is spared, as its clip
            // doesn't depend on the page.
            if (offset + i >= clipCount && ! (i < kept.size() && kept.getReference (i).isLocked))
            {
                pad.notes.clear();
                pad.highestKey = pad.lowestKey = emptyPadKey;
                continue;
            }

            // A pad the file left without notes stays empty even if the snapshot has some for it.
            // The highest and lowest key are worked out last, from the replaced notes.
            if (holds (i) && ! pad.notes.isEmpty())
            {
                replaceNotes (pad, *snapshot[i]);

                if (i < kept.size())
                    pad.prepareContext (kept.getReference (i));

                pad.CalculateMaxAndMin();
            }
        }

        for (int i = 0; i < all.size(); ++i)
        {
            auto& pad = *all.getUnchecked (i);
            const auto marked = (i == processor.selectedClipIndex);

            if (marked)
                pad.isCurrentPad = true;

            // A lock on either side is enough, the pad's own or the kept one. The kept notes go in
            // after loadFile, so they are what remains on the pad, whatever the load put there.
            if (i < kept.size() && (pad.isLocked || kept.getReference (i).isLocked))
            {
                pad.prepareContext (kept.getReference (i));
                pad.loadFile();

                if (holds (i) && ! pad.notes.isEmpty())
                {
                    replaceNotes (pad, *snapshot[i]);
                    pad.CalculateMaxAndMin();
                }

                pad.repaint();
            }
            else if (marked)
            {
                pad.repaint();
            }
        }

        // Matches the pad's index, not its place in the list. Empty grid parameters rule the pad
        // out because showRestoredPad reads the clip's resolution and length from them.
        for (auto* pad : all)
            if (pad->padIndex == processor.selectedClipIndex && holds (pad->padIndex) && ! processor.gridClipParams.isEmpty())
            {
                showRestoredPad (*pad, ed);
                break;
            }
    }

    // Reached with or without a snapshot, so the pad cache follows the pads again in both cases.
    processor.isPadSnapshotPending = false;
    NoteGridEventModel::callIfBound (ed.syncPadNoteCache);
}

void FileLoading::showRestoredPad (MidiClipButton& pad, NoteGridEventModel& ed)
{
    auto& grid = context.pianoRollPanel().contentsArea.grid;
    // The lambda limits the lock to this one read. The callbacks further down run without it, so
    // they may take the mutex themselves.
    const auto playing = [this]
    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        return ! processor.offlineNotes.isEmpty();
    }();

    pad.isCurrentPad = true;

    if (playing)
    {
        const auto& shown = processor.gridClipParams;
        const auto tempo = NoteGridEventModel::callIfBoundOr (grid.getTempo, 0);
        // The duration of a tick follows the grid's speed factor as well as the tempo, so the
        // cursor lands where playback at that speed has got to.
        const auto secondsPerTick = ProcessorBindings::computeTickDuration (tempo, clipParam (shown, ClipParam::tickResolution), grid.speedFactor);
        const auto clipLength = (double) clipParam (shown, ClipParam::clipTicks);

        // A clip of no length or a cursor of no bars has no place to put the cursor.
        if (clipLength > 0.0 && grid.barsPerClip > 0)
        {
            // The play position divided by the tick duration gives ticks. For a clip of 1920
            // ticks, 2 bars and zoomX 1, tick 960 is half of pixelsPerClip; dividing by the bars
            // leaves a quarter, and the cursor's zoom factor of 0.5 an eighth.
            const auto ticks = processor.playPosition.load() / secondsPerTick;
            const auto x = ticks / (clipLength / config::gridLayout::pixelsPerClip) / grid.barsPerClip * (grid.zoomX * cursorZoomFactor);
            grid.playCursorLine.cursorX = (float) (int) x;
            grid.playCursorLine.isStarted = true;
        }
    }

    grid.isPlaying = playing;
    grid.params[paramIndex (ClipParam::clipIndex)] = -1;

    // Taken after the cursor and playing state are set, and passed on with the tick resolution
    // first, so the grid has its time scale before the notes arrive.
    auto values = pad.getParms (playing);
    NoteGridEventModel::callIfBound (ed.setTicksPerQuarter, (int) pad.ticksPerQuarter);
    NoteGridEventModel::callIfBound (pad.loadNotesIntoGrid, pad.notes, values);
    NoteGridEventModel::callIfBound (pad.setTimeLineMarks, values);
    NoteGridEventModel::callIfBound (pad.setLoopRange, (int) pad.padIndex, pad.loopStart, pad.loopEnd);

    for (auto* button : grid.noteButtonManager.buttons)
        NoteGridEventModel::callIfBound (grid.showComponentForNote, (int) processor.selectedClipIndex, button);
}

//==============================================================================
int FileLoading::choosePad() const
{
    const auto all = context.findPads();

    if (all.isEmpty())
        return -1;

    // No selection (-1) counts as pad 0. A selected pad is kept if it has notes or its stored
    // context is locked; otherwise the choice falls back to 0. With pad 5 of 16 selected, empty
    // and unlocked, the answer is 0; locked, it is 5. Only a panel without pads gives -1.
    const auto current = processor.selectedClipIndex == -1 ? 0 : (int) processor.selectedClipIndex;

    if (! juce::isPositiveAndBelow (current, all.size()))
        return 0;

    if (! all.getUnchecked (current)->notes.isEmpty())
        return current;

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    // Checked against its own size, because the stored contexts may be fewer than the pads.
    const auto locked = juce::isPositiveAndBelow (current, processor.padContexts.size())
                        && processor.padContexts.getUnchecked (current)->isLocked;
    return locked ? current : 0;
}

void FileLoading::showChosenPad (int chosen)
{
    const auto all = context.findPads();

    // Also turns away the -1 that choosePad gives when there are no pads.
    if (! juce::isPositiveAndBelow (chosen, all.size()))
        return;

    auto& pad = *all.getUnchecked (chosen);

    // An empty pad clears the grid, so the clip shown before doesn't stay on screen, and it is not
    // marked as current.
    if (pad.notes.isEmpty())
    {
        context.pianoRollPanel().contentsArea.grid.emptyShownClip();
        return;
    }

    sendToGrid (pad, false);
    pad.isCurrentPad = true;
    pad.repaint();
}

void FileLoading::followShownPad()
{
    // The grid edits the shown pad's own note list, which a new deal (another track, another
    // file) has just refilled or emptied: the grid shows that pad afresh, so its buttons never
    // stand for notes the list no longer holds. A locked pad kept its clip, and its history.
    auto& grid = context.pianoRollPanel().contentsArea.grid;

    // Without a list the grid shows no clip, so there is nothing to bring up to date.
    if (grid.currentNotes == nullptr)
        return;

    for (auto* pad : context.findPads())
    {
        // The shown pad is known by the address of its note list, not by its index, so it is found
        // even when the selection points elsewhere.
        if (&pad->notes != grid.currentNotes)
            continue;

        if (! pad->isLocked)
        {
            grid.emptyShownClip();

            if (! pad->notes.isEmpty())
                sendToGrid (*pad, false);
        }

        if (! pad->notes.isEmpty())
        {
            pad->isCurrentPad = true;
            pad->repaint();
        }

        // A list belongs to one pad, so the search ends at the first match.
        return;
    }
}

void FileLoading::onClipOffsetChanged (int offset)
{
    // The order matters: the processor holds the new offset before the browser acts on it, and
    // choosePad comes last because it judges the pads by the notes they hold then.
    processor.clipOffset = offset;
    NoteGridEventModel::callIfBound (context.browserPanel().onClipOffsetChanged, offset);
    showChosenPad (choosePad());
}

void FileLoading::onBarsPerClipChanged (int bars)
{
    auto& area = context.pianoRollPanel().contentsArea;
    // Grid and timeline each keep their own count; setting one alone would leave the bar marks and
    // the notes on different scales.
    area.grid.barsPerClip = bars;
    area.timeline.barsPerClip = bars;
    context.clearLoopRange();
    processor.barsPerClip = bars;

    NoteGridEventModel::callIfBound (context.browserPanel().onBarsPerClipChanged, bars);
    area.timeline.repaint();

    const auto chosen = choosePad();
    const auto all = context.findPads();

    for (auto* pad : all)
    {
        pad->barsPerClip = bars;
        // Sets the mark on the chosen pad and takes it off all others in the same pass, so no
        // earlier pad stays marked.
        pad->isCurrentPad = (pad->padIndex == chosen);
        pad->repaint();
    }

    // Sent only after all pads have the new length, so the values taken from the chosen pad
    // already reflect it. A choice of -1 sends nothing.
    if (juce::isPositiveAndBelow (chosen, all.size()))
        sendToGrid (*all.getUnchecked (chosen), false);
}

//==============================================================================
void FileLoading::savePadsContext2()
{
    // The contexts are built before the lock is taken, so the mutex is held only for the swap. The
    // lock is declared after this array and therefore released first; the old contexts, which the
    // swap moved here, are deleted once the mutex is free.
    juce::OwnedArray<config::utils::padContext> contexts;

    for (const auto* pad : context.findPads())
        contexts.add (new config::utils::padContext (pad->getContext()));

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    processor.padContexts.swapWith (contexts);
}
