#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce { class AudioProcessorEditor; }

/**
    The settings panel: the interface language, the MIDI library folder the file browser
    starts in, a look into the data folder and the clearing of its temporary files.

    Submit writes the two settings into "Config.xml" and hides the panel; they take effect
    at the next start, as the red note says. The file is written whole to a temporary file
    and swapped in. Whenever Submit cannot write (the file is missing, cannot be read, is
    read-only, or the write fails) it keeps the old file, shows text 70 at Submit and leaves
    the panel open. A folder or language name holding a character the file cannot carry
    is refused the same way, with text 264 at its field: written out, it would make the
    whole file unreadable at the next start. Nothing else in the running program changes
    except the editor's own copy of the configuration.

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
        SafeFileWriter with JUCE's standard text format (UTF-8 header, CR LF), refusing a
        file the user may not change (read-only). */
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

    /** Interface texts of a failed write, of a failed deletion and of a name the
        configuration file cannot carry. */
    static constexpr const char* writeFailedTextId = "70";
    static constexpr const char* deleteFailedTextId = "122";
    static constexpr const char* unstorableNameTextId = "264";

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
    void showLibraryFolder (const juce::String& path);
    bool refuseUnstorableNames();

    juce::File dataFolder() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyConfig)
};
