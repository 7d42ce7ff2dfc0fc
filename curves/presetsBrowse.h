#pragma once

#include "core/Languge.h"
#include "core/Languge3.h"
#include "curves/PresetFileOperations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/**
    The curve preset store: writes and deletes preset pairs (marker XML and JPEG
    thumbnail) in the preset folder (curves::presets), asking before it overwrites one.

    Every write goes through `fileOperations`, which replace a file only after a complete,
    checked write, so a failed save never damages the preset that was there. The
    overwrite question takes its texts from the language service its owner hands down.
    Message thread only.
*/
class presetsBrowse final : public config::Languge3
{
public:
    /** `language` gives the overwrite question's texts (the built-in ones when null). */
    explicit presetsBrowse (config::Languge* language);
    ~presetsBrowse();

    /** Results of savePresetAndThumnail. */
    enum SaveResult
    {
        saved = 0,           /**< written, or the overwrite question is on screen, or the name was not usable */
        folderFailed = -1,   /**< the preset folder is missing and cannot be made; nothing written */
        xmlFailed = -2,      /**< the XML could not be written; the thumbnail was written */
        thumbnailFailed = -3 /**< the thumbnail could not be written */
    };

    /**
        Saves `points` and a third-size JPEG of `image` as the preset `name`.

        When a preset of that name exists, nothing is written now: the overwrite question
        is shown (`askToOverwrite`) and 0 returned; a Confirm answer writes the pair then
        (MyCallback). A name that reduces to nothing usable writes nothing and returns 0.
    */
    int savePresetAndThumnail (juce::String name, juce::Array<juce::Point<int>>& points, juce::Image& image);

    /** Deletes the preset `name` (XML, then thumbnail). On a failure shows the file error
        (texts 121 and 122) and returns false; the caller keeps the thumbnail shown. */
    bool deletePreset (const juce::String& name);

    /** The preset folder's first 50 preset names (curves::presets::listPresetNames). */
    juce::StringArray listPresetNames() const;

    /** The folder presets are kept in; the user's by default, replaceable by tests. */
    juce::File folder;

    /** The file calls; the real ones by default. */
    PresetFileOperations fileOperations;

    /** Shows a file error box (title text id, message text id). By default an
        asynchronous message box with the information icon and the button text 46. */
    std::function<void (const juce::String& titleId, const juce::String& messageId)> showFileError;

    //==============================================================================
    /**
        The answer to the overwrite question. It holds everything it needs (paths,
        points, a deep copy of the picture, the file calls and the error box), so the
        answer is safe also after the editor and its store are gone; the modal manager
        owns it and deletes it after the call.
    */
    class MyCallback final : public juce::ModalComponentManager::Callback,
                             public config::Languge
    {
    public:
        MyCallback (juce::File xmlPath, juce::File jpgPath, juce::Array<juce::Point<int>> points,
                    const juce::Image& image, juce::String presetName,
                    PresetFileOperations fileOperations,
                    std::function<void (const juce::String&, const juce::String&)> showFileError);

        /** 1 (Confirm) writes the pair in place of the old one; a failed write shows the
            file error (texts 121 and 70). Any other answer does nothing. */
        void modalStateFinished (int result) override;

        juce::File xmlPath;
        juce::Array<juce::Point<int>> savedPoints;
        juce::Image savedImage;
        juce::File jpgPath;
        juce::String presetName;

    private:
        PresetFileOperations fileOperations;
        std::function<void (const juce::String&, const juce::String&)> showFileError;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyCallback)
    };

    /** Shows the overwrite question and hands it the answer handler (which it then
        owns). By default an asynchronous OK/Cancel box: texts 120, 118, 46 and 119.
        Replaceable so tests answer it themselves. */
    std::function<void (std::unique_ptr<MyCallback>)> askToOverwrite;

    /** Writes the XML and the thumbnail of a preset to the two files; the result as in
        SaveResult (never folderFailed). */
    static int writePair (const PresetFileOperations& ops, const juce::File& xmlFile, const juce::File& jpgFile,
                          const juce::Array<juce::Point<int>>& points, const juce::Image& image);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (presetsBrowse)
};
