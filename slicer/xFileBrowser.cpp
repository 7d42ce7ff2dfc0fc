/*
 * Turns clicks in the file list and requests raised through handler slots into changes to one
 * parsed file, then announces that file. The constructor binds the slots to private methods, so a
 * click and an outside request take the same path. open() and reparse() parse, while selectTrack()
 * and setClipOffset() edit the result in place. They share midiFile and announce it through
 * onMidiFileLoaded, which is not bound here.
 */
#include "slicer/xFileBrowser.h"

#include "core/ConfigDefaultTypeface.h"
#include "core/Languge.h"
#include "core/ComponentIds.h"
#include "core/InterfaceText.h"

xFileBrowser::xFileBrowser (juce::Component* editor)
{
    lang = dynamic_cast<config::Languge*> (editor);
    setComponentID (config::componentIds::fileBrowser);

    // With no parent yet and no look of its own, the panel gets the default look and feel here, so
    // the typeface reaches every component that uses that look.
    if (const auto face = config::installedDefaultTypefaceName(); face.isNotEmpty())
        getLookAndFeel().setDefaultSansSerifTypefaceName (face);

    const auto libraryFolder = lang != nullptr ? lang->getLocationDirPath()
                                               : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    // An empty or relative library path starts the list at the home folder, because juce::File
    // needs an absolute path.
    const auto initialFolder = libraryFolder.isNotEmpty() && juce::File::isAbsolutePath (libraryFolder)
                                   ? juce::File (libraryFolder)
                                   : juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    fileFilter = std::make_unique<juce::WildcardFileFilter> (filePatterns, "*", "MIDI files");

    const auto browserFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                     | juce::FileBrowserComponent::canSelectDirectories | juce::FileBrowserComponent::filenameBoxIsReadOnly;
    fileComponent = std::make_unique<myFileComponent> (browserFlags, initialFolder, fileFilter.get(), nullptr, libraryFolder);

    addAndMakeVisible (*fileComponent);
    fileComponent->setLookAndFeel (&scrollBarLook);
    fileComponent->setBounds (getLocalBounds());
    fileComponent->setFilenameBoxLabel (text ("4"));
    fileComponent->addListener (this);

    onBrowserFileSelected = [this] (const juce::File& file) { showClickedFile (file); };
    // openMidiFile marks the file as the user's choice, which starts it at the first track; the
    // two root variants let open() keep the restored track.
    openMidiFile = [this] (const juce::File& file) { open (file, true); };
    openMidiFileFromRoot = [this] (const juce::File& file) { open (file, false); };
    openMidiFileFromRoot2 = [this] (const juce::File& file) { open (file, false); };
    onBarsPerClipChanged = [this] (int bars) { reparse (bars); };
    onTrackPadClicked = [this] (int track) { selectTrack (track); };
    onClipOffsetChanged = [this] (int offset) { setClipOffset (offset); };
}

xFileBrowser::~xFileBrowser()
{
    // The list is destroyed while its listener, look and filter still exist.
    fileComponent->removeListener (this);
    fileComponent->setLookAndFeel (nullptr);
    fileComponent.reset();
}

juce::String xFileBrowser::text (const char* textId) const
{
    return config::utils::interfaceText (lang, textId);
}

//==============================================================================
void xFileBrowser::fileClicked (const juce::File& file, const juce::MouseEvent&)
{
    callIfBound (onBrowserFileSelected, file);
}

void xFileBrowser::fileDoubleClicked (const juce::File& file)
{
    callIfBound (openMidiFile, file);
}

//==============================================================================
void xFileBrowser::open (const juce::File& file, bool byUser)
{
    if (! showFooterMessage)
        return;

    const auto path = file.getFullPathName();

    if (path.isNotEmpty() && file.isDirectory())
        return;

    openedByUser = byUser;
    callIfBound (setBrowserLocation, file.getParentDirectory().getFullPathName(), path);
    const auto keptTrack = (! byUser && path == currentFilePath) ? midiFile.selectedTrack : 0;

    // A file that does not parse leaves the current one, and the track chosen in it, in place:
    // a later offset or bar count still deals from the track the track list shows.
    if (! midiFile.ParseFileByJUCE (path, barsPerClip))
    {
        showFooterMessage (text ("64") + path);
        return;
    }

    // With track 3 kept, a file that now has 5 clips stays on 3, while one with 3 clips falls back
    // to 0.
    midiFile.selectedTrack = juce::isPositiveAndBelow (keptTrack, midiFile.trackClips.size()) ? keptTrack : 0;

    openedByUser = byUser;
    // Stored only after a successful parse, so reparse() does not pick up a file that failed to
    // open, and before the announcement, so handlers see the new path.
    currentFilePath = path;
    callIfBound (onMidiFileLoaded, midiFile);
}

void xFileBrowser::showClickedFile (const juce::File& file)
{
    if (showFooterMessage && file.getFullPathName().isNotEmpty() && file.existsAsFile())
        showFooterMessage (file.getFullPathName());
}

void xFileBrowser::reparse (int bars)
{
    if (currentFilePath.isEmpty())
        return;

    // Stored before parsing, so later opens use the new count even when this parse fails.
    barsPerClip = bars;

    if (midiFile.ParseFileByJUCE (currentFilePath, barsPerClip))
        callIfBound (onMidiFileLoaded, midiFile);
    else
        callIfBound (showFooterMessage, text ("64") + currentFilePath);
}

void xFileBrowser::selectTrack (int track)
{
    const auto count = midiFile.trackClips.size();

    if (count == 0 || ! onMidiFileLoaded)
        return;

    // With 4 clips, 0 to 3 pick that track, 4 picks the first, and -1 or 5 changes and announces
    // nothing.
    if (track >= 0 && track < count)
        midiFile.selectedTrack = track;
    else if (track == count)
        midiFile.selectedTrack = 0;
    else
        return;

    onMidiFileLoaded (midiFile);
}

void xFileBrowser::setClipOffset (int offset)
{
    if (midiFile.trackClips.isEmpty() || ! onMidiFileLoaded)
        return;

    midiFile.clipOffset = offset;
    onMidiFileLoaded (midiFile);
}

//==============================================================================
void xFileBrowser::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void xFileBrowser::resized()
{
    // Needs fileComponent, so the constructor must not size the panel before creating it.
    fileComponent->setBounds (getLocalBounds());
}
