#include "dialogs/MyConfig.h"

#include "core/ConfigFile.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "core/SafeFileWriter.h"
#include "core/StrictXmlReader.h"
#include "dialogs/SettingsDocument.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

namespace
{
/** The panel's own size; the editor gives it this size. */
constexpr int panelWidthPx = 300;
constexpr int panelHeightPx = 600;

/** Where the logo sits: 100 px in, its bottom 41 px above the middle. */
constexpr int logoLeftPx = 100;
constexpr int logoGapAboveMiddlePx = 41;

/** The close button's distance from the right edge. */
constexpr int closeFromRightPx = 30;

constexpr const char* tooltipOfClearTmp = "Clear all temp file, like mid etc. , Tmp folder is in Korvanta folder .";
constexpr const char* clearTmpName = "Clear Tmp";

juce::File homeFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void setPictures (juce::ImageButton& button, const juce::Image& picture, bool resizeToPicture)
{
    const juce::Colour noOverlay (0);
    button.setImages (resizeToPicture, true, true, picture, 1.0f, noOverlay, picture, 0.7f, noOverlay, picture, 1.0f,
                      noOverlay, 0.0f);
}
} // namespace

MyConfig::MyConfig (juce::AudioProcessorEditor* editor)
    : backgroundImage (config::utils::loadEmbeddedImage ("config_Panel_png")),
      logoImage (config::utils::loadEmbeddedImage ("OstrevyLogo_colorful_png")),
      configFolderImage (config::utils::loadEmbeddedImage ("config_Panel_button_png"))
{
    lang = dynamic_cast<config::Languge*> (editor);

    launchChooser = [] (juce::FileChooser& chooser, int browserFlags, std::function<void (const juce::File&)> onChosen)
    { chooser.launchAsync (browserFlags, [onChosen] (const juce::FileChooser& answered) { onChosen (answered.getResult()); }); };
    // The swap of a temporary file would replace a read-only file too; the user set that
    // file so, and it stays as it is.
    writeConfigFile = [] (const juce::File& target, const juce::XmlElement& document)
    { return target.hasWriteAccess() && SafeFileWriter::writeXml (target, document); };
    deleteFolder = [] (const juce::File& folder) { return folder.deleteRecursively (false); };

    for (auto* child : std::initializer_list<juce::Component*> { &configFolderButton, &folderLabel, &libraryPathEditor,
                                                               &submitButton, &cancelButton, &folderButton, &noteLabel,
                                                               &languageCombo, &clearTmpButton, &closeButton })
        addAndMakeVisible (child);

    clearTmpButton.setName (clearTmpName);
    clearTmpButton.setButtonText (clearTmpName);
    clearTmpButton.setTooltip (tooltipOfClearTmp);

    setPictures (closeButton, config::utils::loadEmbeddedImage ("Close_Image_1_png"), true);
    fillLanguageList();

    configFolderButton.setTooltip (config::utils::interfaceText (lang, "167"));
    setPictures (configFolderButton, configFolderImage, false);

    noteLabel.setColour (juce::Label::textColourId, juce::Colours::red);
    noteLabel.setText (config::utils::interfaceText (lang, "100"), juce::dontSendNotification);

    folderLabel.setText (config::utils::interfaceText (lang, "96"), juce::dontSendNotification);
    folderLabel.setJustificationType (juce::Justification::centred);
    folderLabel.setColour (juce::Label::textColourId, juce::Colours::black);

    showLibraryFolder (lang != nullptr ? lang->getLocationDirPath() : homeFolder().getFullPathName());

    folderButton.setButtonText (config::utils::interfaceText (lang, "97"));
    submitButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    submitButton.setButtonText (config::utils::interfaceText (lang, "98"));
    cancelButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    cancelButton.setButtonText (config::utils::interfaceText (lang, "99"));

    bindButtons();
    setSize (panelWidthPx, panelHeightPx);
}

MyConfig::~MyConfig() = default;

//==============================================================================
void MyConfig::fillLanguageList()
{
    if (lang == nullptr)
        return;

    const auto names = config::settings::listLanguageNames (juce::File (lang->langDir), lang->defaultLanguage);

    for (int i = 0; i < names.size(); ++i)
        languageCombo.addItem (names[i], i + 1);

    // A language the configuration names but no file offers still shows, with no item chosen.
    languageCombo.setText (lang->currentLanguage, juce::dontSendNotification);
}

void MyConfig::bindButtons()
{
    clearTmpButton.onClick = [this] { clearTemporaryFiles(); };
    closeButton.onClick = [this] { setVisible (false); };
    configFolderButton.onClick = [this] { showDataFolder(); };
    submitButton.onClick = [this] { submit(); };
    cancelButton.onClick = [this] { setVisible (false); };
    folderButton.onClick = [this] { chooseLibraryFolder(); };
}

//==============================================================================
juce::File MyConfig::dataFolder() const
{
    if (lang != nullptr)
        return juce::File (lang->dataDir);

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Korvanta");
}

void MyConfig::chooseLibraryFolder()
{
    auto start = juce::File (lang != nullptr ? lang->getLocationDirPath() : juce::String());

    if (start == juce::File() || ! start.isDirectory())
        start = homeFolder();

    // A new chooser replaces (and closes) one still open from an earlier click.
    folderChooser = std::make_unique<juce::FileChooser> (config::utils::interfaceText (lang, "97"), start, juce::String());

    if (! launchChooser)
        return;

    launchChooser (*folderChooser, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                   [safeThis = juce::Component::SafePointer<MyConfig> (this)] (const juce::File& chosen)
                   {
                       // Only a folder that exists is taken; nothing is saved before Submit.
                       if (safeThis != nullptr && chosen.isDirectory())
                           safeThis->showLibraryFolder (chosen.getFullPathName());
                   });
}

void MyConfig::showDataFolder()
{
    const auto folder = dataFolder();

    if (! folder.isDirectory())
        return;

    configFolderChooser = std::make_unique<juce::FileChooser> (config::utils::interfaceText (lang, "167"), folder, juce::String());

    // The chooser is only a window onto the folder, and whatever is picked is ignored. It
    // still allows folders: JUCE's own chooser, which Linux falls back to, refuses one that
    // can select nothing.
    if (launchChooser)
        launchChooser (*configFolderChooser,
                       juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                       [] (const juce::File&) {});
}

void MyConfig::clearTemporaryFiles()
{
    const auto tmp = dataFolder().getChildFile (config::file::tmpFolderName);

    if (! tmp.isDirectory())
        return;

    if (deleteFolder)
        deleteFolder (tmp);

    if (! tmp.exists())
        tmp.createDirectory();

    // "Cleaned up" only when it really is: a file another program holds open, or a folder
    // the account may not change, leaves something behind.
    showBubble (clearTmpButton, config::settings::isEmptyFolder (tmp) ? juce::String (cleanedUpText)
                                                                      : config::utils::interfaceText (lang, deleteFailedTextId));
}

void MyConfig::showLibraryFolder (const juce::String& path)
{
    // The field holds one line: a line break in a folder's name shows as a blank, as
    // typing or pasting one into the field gives it.
    libraryPathEditor.setText (path.replaceCharacters ("\r\n", "  "), false);
}

bool MyConfig::refuseUnstorableNames()
{
    const std::pair<juce::String, juce::Component*> names[] { { libraryPathEditor.getText(), &libraryPathEditor },
                                                              { languageCombo.getText(), &languageCombo } };

    for (const auto& [name, field] : names)
    {
        if (! StrictXmlReader::canHoldText (name))
        {
            showBubble (*field, config::utils::interfaceText (lang, unstorableNameTextId));
            return true;
        }
    }

    return false;
}

void MyConfig::submit()
{
    if (libraryPathEditor.isEmpty() || lang == nullptr)
        return;

    // Refused before the file is read, so neither the file nor the editor's copy of it
    // changes.
    if (refuseUnstorableNames())
        return;

    // A file that is missing or cannot be read is left alone: writing the choices into a
    // new document would drop every other setting it holds.
    if (! lang->readConfig() || lang->configXml == nullptr)
    {
        showBubble (submitButton, config::utils::interfaceText (lang, writeFailedTextId));
        return;
    }

    // The choices go into a copy, which becomes the editor's configuration only once the
    // file holds it: a failed write changes neither the file nor what the editor knows.
    auto document = std::make_unique<juce::XmlElement> (*lang->configXml);
    config::settings::applyChoices (*document, { libraryPathEditor.getText(), languageCombo.getText() },
                                    homeFolder().getFullPathName(), lang->defaultLanguage);

    const juce::File file (lang->configFilePath);

    // "Config.xml" is only ever replaced, never made here: the set-up at start-up makes it.
    if (! file.existsAsFile() || ! writeConfigFile || ! writeConfigFile (file, *document))
    {
        showBubble (submitButton, config::utils::interfaceText (lang, writeFailedTextId));
        return;
    }

    lang->configXml = std::move (document);
    setVisible (false);
}

void MyConfig::showBubble (juce::Component& target, const juce::String& text)
{
    if (onShowBubble)
        onShowBubble (&target, text);
}

//==============================================================================
void MyConfig::paint (juce::Graphics& g)
{
    g.drawImage (backgroundImage, getLocalBounds().toFloat());
    g.drawImageAt (logoImage, logoLeftPx, getHeight() / 2 - logoImage.getHeight() - logoGapAboveMiddlePx);
}

void MyConfig::resized()
{
    // The panel is cut from the top into strips of 160, 132, 22, 120 and 30 px above a
    // bottom strip of 80: the note sits in the first, the folder field and its button share
    // the 22 px strip, the language box lies 40 px below it, "Clear Tmp" inside the 30 px
    // strip, and Cancel and Submit halve the bottom one.
    configFolderButton.setBounds (10, 5, 31, 31);
    closeButton.setBounds (getWidth() - closeFromRightPx, 10, 20, 20);
    noteLabel.setBounds (10, 40, 280, 80);
    folderLabel.setBounds (5, 208, 295, 132);
    libraryPathEditor.setBounds (70, 292, 167, 22);
    folderButton.setBounds (247, 292, 43, 22);
    languageCombo.setBounds (69, 354, 167, 40);
    clearTmpButton.setBounds (20, 437, 80, 24);
    cancelButton.setBounds (0, 521, 150, 78);
    submitButton.setBounds (150, 521, 150, 78);
}
