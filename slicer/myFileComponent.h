#pragma once

#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The framework file browser inside the MIDI file browser, with the MIDI library folder
    added to the framework's default roots in its path box.

    The library folder is added only when the default root paths do not already hold it, to
    the names and the paths alike, so every name keeps its path. Message thread only.
*/
class myFileComponent final : public juce::FileBrowserComponent,
                              public NoteGridEventModel
{
public:
    /** `filter` is not owned and must outlive the component. */
    myFileComponent (int browserFlags, const juce::File& initialFolder, const juce::FileFilter* filter,
                     juce::FilePreviewComponent* preview, const juce::String& libraryFolder);

    /** Appends the stored root names and paths to the two lists, in stored order. */
    void getRoots (juce::StringArray& names, juce::StringArray& paths) override;

    /** The roots the path box shows: the framework's defaults plus the library folder when the
        defaults lack its path. */
    static void rootsWithLibrary (juce::StringArray& names, juce::StringArray& paths, const juce::String& libraryFolder);

    juce::StringArray rootNames, rootPaths;
    juce::StringArray recentNames, recentPaths;   /**< recently visited folders; nothing fills them */
    juce::int32 recentLimit = 19;
    juce::String libraryFolderPath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myFileComponent)
};
