#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce { class AudioProcessorEditor; }

/**
    The settings panel: the interface language, the MIDI library folder the file browser
    starts in, a look into the data folder and the clearing of its temporary files.

    Submit writes the two settings into "Config.xml" (only when the file exists and can be
    read) and hides the panel; they take effect at the next start, as the red note says.
    The file is written whole to a temporary file and swapped in: a write that fails keeps
    the old file, shows text 70 at Submit and leaves the panel open. Nothing else in the
    running program changes except the editor's own copy of the configuration.

    The panel fills its language list and folder field once, when it is built. Its native
    file choosers, the writer of "Config.xml" and the deletion of the temporary folder go
    through replaceable functions, so tests never open a dialog or need a broken disk.
    Message thread only.
*/
class MyConfig final : public juce::Component,
                       public config::Languge3
{
public:
    /** `editor` is seen as the language service (config::Languge); not kept otherwise. */
    explicit MyConfig (juce::AudioProcessorEditor* editor);
    ~MyConfig() override;

    //==============================================================================
    /** Shows a text at a component; the editor binds it to its bubble. Skipped when empty. */
    std::function<void (juce::Component*, juce::String)> onShowBubble;

    /** Opens `chooser` with juce::FileBrowserComponent flags and hands the chosen file
        (juce::File() when cancelled) to `onChosen`; by default the native dialog, opened
        asynchronously. The panel owns the chooser until the next one replaces it. */
    std::function<void (juce::FileChooser& chooser, int browserFlags, std::function<void (const juce::File&)> onChosen)>
        launchChooser;

    /** Replaces "Config.xml" with a document; true when the file now holds it. By default
        SafeFileWriter with JUCE's standard text format (UTF-8 header, CR LF). */
    std::function<bool (const juce::File& target, const juce::XmlElement& document)> writeConfigFile;

    /** Deletes a folder and everything in it (symbolic links not followed); true on success. */
    std::function<bool (const juce::File& folder)> deleteFolder;

    //==============================================================================
    /** The button actions, callable without a click. */
    void chooseLibraryFolder();
    void showDataFolder();
    void clearTemporaryFiles();
    void submit();

    /** The literal message of a "Clear Tmp" that left the folder empty. */
    static constexpr const char* cleanedUpText = "Already cleaned up!";

    /** Interface texts of a failed write and of a failed deletion. */
    static constexpr const char* writeFailedTextId = "70";
    static constexpr const char* deleteFailedTextId = "122";

    //==============================================================================
    juce::Image backgroundImage;
    juce::Image logoImage;
    juce::Image configFolderImage;
    juce::ImageButton configFolderButton;
    juce::Label folderLabel;
    juce::TextEditor libraryPathEditor;
    juce::TextButton folderButton;
    juce::Label noteLabel;
    juce::ImageButton closeButton;
    juce::TextButton clearTmpButton;
    juce::TextButton submitButton;
    juce::TextButton cancelButton;
    juce::ComboBox languageCombo;
    std::unique_ptr<juce::FileChooser> folderChooser;
    std::unique_ptr<juce::FileChooser> configFolderChooser;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void fillLanguageList();
    void setButtonPictures();
    void bindButtons();
    void showBubble (juce::Component& target, const juce::String& text);

    juce::File dataFolder() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyConfig)
};
