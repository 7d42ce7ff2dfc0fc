#include "slicer/myFileComponent.h"

myFileComponent::myFileComponent (int browserFlags, const juce::File& initialFolder, const juce::FileFilter* filter,
                                  juce::FilePreviewComponent* preview, const juce::String& libraryFolder)
    : juce::FileBrowserComponent (browserFlags, initialFolder, filter, preview),
      libraryFolderPath (libraryFolder)
{
    getDefaultRoots (rootNames, rootPaths);
    rootsWithLibrary (rootNames, rootPaths, libraryFolderPath);

    // The base filled the path box before this override existed; fill it again from it.
    resetRecentPaths();
}

void myFileComponent::rootsWithLibrary (juce::StringArray& names, juce::StringArray& paths, const juce::String& libraryFolder)
{
    // Both lists or neither, so that every name in the path box keeps its own path.
    if (libraryFolder.isEmpty() || paths.contains (libraryFolder))
        return;

    names.add (libraryFolder);
    paths.add (libraryFolder);
}

void myFileComponent::getRoots (juce::StringArray& names, juce::StringArray& paths)
{
    names.addArray (rootNames);
    paths.addArray (rootPaths);
}
