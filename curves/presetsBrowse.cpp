/*
 * Saves, lists and deletes presets, each kept as an XML file of points and a JPEG thumbnail under
 * the same name. A new name is written at once by writePair; for an existing one the data is
 * copied into a MyCallback, and writePair runs later if the user agrees. File access goes through
 * the fileOperations functions and messages through showFileError and askToOverwrite, so both can
 * be replaced. An unbound file operation counts as a failed one.
 */
#include "curves/presetsBrowse.h"

#include "core/InterfaceText.h"
#include "curves/PresetFiles.h"

namespace
{
constexpr const char* confirmTextId = "46";
constexpr const char* overwriteMessageTextId = "118";
constexpr const char* noTextId = "119";
constexpr const char* confirmationTitleTextId = "120";
constexpr const char* fileErrorTitleTextId = "121";
constexpr const char* writeErrorTextId = "70";
constexpr const char* deleteErrorTextId = "122";

void showFileErrorBox (const config::Languge* language, const juce::String& titleId, const juce::String& messageId)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon,
                                            config::utils::interfaceText (language, titleId),
                                            config::utils::interfaceText (language, messageId),
                                            config::utils::interfaceText (language, confirmTextId));
}
} // namespace

presetsBrowse::presetsBrowse (config::Languge* languageToUse)
    : folder (curves::presets::presetFolder()),
      fileOperations (PresetFileOperations::standard())
{
    // Used for the overwrite question; the error box below builds its own service instead.
    lang = languageToUse;

    // The boxes use their own language service: they may outlive the editor.
    showFileError = [] (const juce::String& titleId, const juce::String& messageId)
    {
        const config::Languge language;
        showFileErrorBox (&language, titleId, messageId);
    };

    // Captures this, unlike the error box, because the question is raised only from within a save
    // on a living store.
    askToOverwrite = [this] (std::unique_ptr<MyCallback> answer)
    {
        // The message box takes over the callback, hence the release: it is deleted there once the
        // box has been answered.
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon,
                                            config::utils::interfaceText (lang, confirmationTitleTextId),
                                            config::utils::interfaceText (lang, overwriteMessageTextId),
                                            config::utils::interfaceText (lang, confirmTextId),
                                            config::utils::interfaceText (lang, noTextId),
                                            nullptr, answer.release());
    };
}

presetsBrowse::~presetsBrowse() = default;

// Needs no presetsBrowse object, which lets MyCallback use it after the store is gone. When both
// files fail, the thumbnail's result is the one returned; xmlFailed means that the JPEG was
// written.
int presetsBrowse::writePair (const PresetFileOperations& ops, const juce::File& xmlFile, const juce::File& jpgFile,
                              const juce::Array<juce::Point<int>>& points, const juce::Image& image)
{
    auto result = (int) saved;

    if (! ops.writeXml || ! ops.writeXml (xmlFile, *curves::presets::pointsToXml (points)))
        result = xmlFailed;

    // The thumbnail is written even when the points were not: the next save of the name
    // then finds no XML and writes the pair without asking.
    juce::MemoryBlock jpeg;

    // Encoding into memory comes first, so a picture that cannot be encoded leaves an existing
    // JPEG untouched.
    if (! curves::presets::encodeJpeg (curves::presets::thumbnailOf (image), jpeg)
        || ! ops.writeBytes || ! ops.writeBytes (jpgFile, jpeg))
        return thumbnailFailed;

    return result;
}

int presetsBrowse::savePresetAndThumnail (juce::String name, juce::Array<juce::Point<int>>& points, juce::Image& image)
{
    const auto xmlFile = curves::presets::presetFile (folder, name, curves::presets::xmlExtension);
    const auto jpgFile = curves::presets::presetFile (folder, name, curves::presets::jpgExtension);

    // A name that forms no path writes nothing and is not reported as an error. The save box turns
    // such names away earlier through acceptsName.
    if (! xmlFile.has_value() || ! jpgFile.has_value())
        return saved;

    // The folder is created on the first save that needs it; an existing one is left alone.
    if (! folder.isDirectory() && (! fileOperations.createFolder || ! fileOperations.createFolder (folder)))
        return folderFailed;

    // Only the XML decides whether the preset exists; a JPEG on its own is overwritten without a
    // question.
    if (xmlFile->exists())
    {
        // The answer arrives after this method has returned, so the callback gets its own copies
        // of the data, the file operations and the error box.
        if (askToOverwrite)
            askToOverwrite (std::make_unique<MyCallback> (*xmlFile, *jpgFile, points, image, name,
                                                          fileOperations, showFileError));
        // Returned while the question is still open, so the save box closes right away. A write
        // that fails later is reported by the callback, not by this result.
        return saved;
    }

    return writePair (fileOperations, *xmlFile, *jpgFile, points, image);
}

bool presetsBrowse::deletePreset (const juce::String& name)
{
    // The XML goes first. If it cannot be deleted, the thumbnail stays and the preset remains
    // whole; if only the thumbnail fails, the points are already gone.
    for (const auto* extension : { curves::presets::xmlExtension, curves::presets::jpgExtension })
    {
        const auto file = curves::presets::presetFile (folder, name, extension);

        // A missing file counts as deleted, so a repeated attempt after a partial failure goes on
        // with what is left.
        if (! file.has_value() || ! file->exists())
            continue;

        if (! fileOperations.deleteFile || ! fileOperations.deleteFile (*file))
        {
            if (showFileError)
                showFileError (fileErrorTitleTextId, deleteErrorTextId);

            return false;
        }
    }

    return true;
}

juce::StringArray presetsBrowse::listPresetNames() const
{
    return curves::presets::listPresetNames (folder);
}

//==============================================================================
presetsBrowse::MyCallback::MyCallback (juce::File xml, juce::File jpg, juce::Array<juce::Point<int>> points,
                                       const juce::Image& image, juce::String name,
                                       PresetFileOperations operations,
                                       std::function<void (const juce::String&, const juce::String&)> errorBox)
    : xmlPath (std::move (xml)),
      savedPoints (std::move (points)),
      savedImage (image.createCopy()),
      jpgPath (std::move (jpg)),
      presetName (std::move (name)),
      fileOperations (std::move (operations)),
      showFileError (std::move (errorBox))
{
}

void presetsBrowse::MyCallback::modalStateFinished (int result)
{
    // 1 is the OK button; a refusal or a dismissed box leaves both files as they were.
    if (result != 1)
        return;

    // Written over the old pair, never after deleting it: a failed write keeps the preset
    // the user had.
    if (writePair (fileOperations, xmlPath, jpgPath, savedPoints, savedImage) != saved && showFileError)
        showFileError (fileErrorTitleTextId, writeErrorTextId);
}
