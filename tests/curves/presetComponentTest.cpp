/*
 * Exercises saving, overwriting, listing, loading and deleting curve presets, where a preset is an
 * XML file of points plus a JPEG thumbnail of the same base name. The fixture builds a real panel
 * whose store writes into a temporary home folder, and it redirects the error and overwrite hooks
 * into its own members so that no box opens. Saving over an existing name leaves an answer object
 * in question; calling modalStateFinished on it plays the user's choice. Failures are injected by
 * replacing single functions in store.fileOperations, after which errors and the folder show the
 * outcome.
 */
#include "curves/PresetFiles.h"
#include "curves/presetComponent.h"

#include "tests/core/DataFolderFixture.h"
#include "tests/dialogs/DialogTestSupport.h"

#include "tests/curves/CurveTestPoints.h"

#include <gtest/gtest.h>

namespace
{
// A solid 384 by 252 picture, so a thumbnail at a third of the size measures 128 by 84.
juce::Image panelPicture (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 384, 252, true);
    // The Graphics is a temporary that ends with this statement, so nothing is still drawing on
    // the image when it is returned.
    juce::Graphics (image).fillAll (colour);
    return image;
}

// Builds a single press at (5, 5) with the component as both the event and the original component.
// The tests pass it straight to mouseDown, so the modifiers come from mods and not from the real
// keyboard.
juce::MouseEvent pressOn (juce::Component& component, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> p (5.0f, 5.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, p, now, 1, false);
}
} // namespace

/** A preset panel on a throw-away preset folder, its error boxes and questions caught. */
class presetComponentTest : public DataFolderFixture
{
protected:
    // The base set-up runs first because the panel settles its preset folder while it is
    // constructed, and that folder has to lie under the temporary home. The assertion stops a test
    // before it could write anywhere else.
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        panel = std::make_unique<presetComponent> (nullptr);
        folder = panel->store.folder;
        ASSERT_EQ (folder, home.getChildFile (".config/Miravelto/Preset/Curve"));

        // Records an error as title id, slash, message id, for example "121/70", so a test can
        // compare ids without depending on translated text.
        auto errorBox = [this] (const juce::String& titleId, const juce::String& messageId)
        { errors.add (titleId + "/" + messageId); };
        panel->store.showFileError = errorBox;
        panel->saveBox.showError = errorBox;
        // Takes ownership of the pending answer. Nothing is decided until a test calls
        // modalStateFinished, and a later question replaces an unanswered one.
        panel->store.askToOverwrite = [this] (std::unique_ptr<presetsBrowse::MyCallback> answer)
        { question = std::move (answer); };
    }

    // Drops the pending answer and the panel before the base fixture takes the data folder down,
    // the reverse of the set-up order.
    void TearDown() override
    {
        question.reset();
        panel.reset();
        DataFolderFixture::TearDown();
    }

    int save (const juce::String& name, std::initializer_list<juce::Point<int>> points, juce::Colour colour)
    {
        return save (name, pts (points), colour);
    }

    // Returns the store's own code. For a name that already exists this is still saved, although
    // at that moment only a question has been raised, so callers must check question or the files
    // to know whether anything was written.
    int save (const juce::String& name, juce::Array<juce::Point<int>> points, juce::Colour colour)
    {
        auto image = panelPicture (colour);
        return panel->store.savePresetAndThumnail (name, points, image);
    }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    std::unique_ptr<presetComponent> panel;
    juce::File folder;
    juce::StringArray errors;
    std::unique_ptr<presetsBrowse::MyCallback> question;
};

TEST_F (presetComponentTest, SavingWritesTheXmlAndAThirdSizeJpeg)
{
    // Markers are placed by their corner, so -5 and 379 are the extreme x values on a panel 384
    // wide, and negative numbers have to survive the round trip through XML.
    const auto points = pts ({ { -5, 121 }, { 43, -5 }, { 379, 121 } });
    ASSERT_EQ (save ("Swell", points, juce::Colours::green), presetsBrowse::saved);

    EXPECT_EQ (file ("Swell.xml").loadFileAsString(), curves::presets::pointsToXmlText (points));
    EXPECT_EQ (curves::presets::loadPoints (file ("Swell.xml")), points);

    const auto thumbnail = juce::ImageFileFormat::loadFrom (file ("Swell.jpg"));
    EXPECT_EQ (thumbnail.getBounds(), juce::Rectangle<int> (0, 0, 128, 84));
    // JPEG is lossy, so the colour is tested against a threshold: the green drawn here has a green
    // value of 128, and anything above 100 passes.
    EXPECT_GT (thumbnail.getPixelAt (64, 42).getGreen(), 100);
    EXPECT_TRUE (errors.isEmpty());
    EXPECT_EQ (question, nullptr);
}

TEST_F (presetComponentTest, OverwriteAsksAndOnlyConfirmReplaces)
{
    ASSERT_EQ (save ("Swell", { { 1, 2 } }, juce::Colours::green), presetsBrowse::saved);
    const auto oldXml = file ("Swell.xml").loadFileAsString();
    juce::MemoryBlock oldJpeg;
    // The raw bytes are kept rather than the decoded picture, so any rewrite that changes the file
    // shows up.
    ASSERT_TRUE (file ("Swell.jpg").loadFileAsData (oldJpeg));

    // " No " (or closing the box) leaves both files.
    ASSERT_EQ (save ("Swell", { { 3, 4 } }, juce::Colours::red), presetsBrowse::saved);
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (file ("Swell.xml").loadFileAsString(), oldXml) << "nothing is written before the answer";
    // Result 0 is the refusal; the confirming result used further down is 1.
    question->modalStateFinished (0);
    EXPECT_EQ (file ("Swell.xml").loadFileAsString(), oldXml);
    juce::MemoryBlock jpeg;
    ASSERT_TRUE (file ("Swell.jpg").loadFileAsData (jpeg));
    EXPECT_EQ (jpeg, oldJpeg);

    // The answer needs nothing of the store: it still works after the panel is gone.
    ASSERT_EQ (save ("Swell", { { 3, 4 } }, juce::Colours::red), presetsBrowse::saved);
    auto answer = std::move (question);
    panel.reset();
    answer->modalStateFinished (1);

    EXPECT_EQ (curves::presets::loadPoints (file ("Swell.xml")), (pts ({ { 3, 4 } })));
    EXPECT_GT (juce::ImageFileFormat::loadFrom (file ("Swell.jpg")).getPixelAt (64, 42).getRed(), 100);
    EXPECT_TRUE (errors.isEmpty());
}

// Walks through the failing steps of a save. The XML and the thumbnail are attempted
// independently, so one can be on disk without the other, and when both fail the thumbnail's code
// is the one returned. A folder that cannot be made ends the save before either file.
TEST_F (presetComponentTest, FailuresGiveTheirCodes)
{
    struct Case
    {
        const char* why;
        bool folderFails, xmlFails, jpegFails;
        int code;
        bool xmlWritten, jpegWritten;
    };

    const Case cases[] {
        { "the folder cannot be made", true, false, false, presetsBrowse::folderFailed, false, false },
        { "the XML fails: the thumbnail is still written", false, true, false, presetsBrowse::xmlFailed, false, true },
        { "the thumbnail fails", false, false, true, presetsBrowse::thumbnailFailed, true, false },
        { "both fail", false, true, true, presetsBrowse::thumbnailFailed, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Starting without the folder means no "Lead" preset is left from the previous case: the
        // save then raises no overwrite question, and the existence checks speak for this case
        // alone.
        folder.deleteRecursively();

        // A fresh standard set for every case keeps an injected failure from leaking into the next
        // one.
        auto ops = PresetFileOperations::standard();
        // The generic parameter pack lets one lambda replace operations that have different
        // signatures.
        const auto fail = [] (auto...) { return false; };

        if (c.folderFails)
            ops.createFolder = fail;

        if (c.xmlFails)
            ops.writeXml = fail;

        if (c.jpegFails)
            ops.writeBytes = fail;

        panel->store.fileOperations = ops;
        EXPECT_EQ (save ("Lead", { { 1, 2 } }, juce::Colours::green), c.code);
        EXPECT_EQ (file ("Lead.xml").existsAsFile(), c.xmlWritten);
        EXPECT_EQ (file ("Lead.jpg").existsAsFile(), c.jpegWritten);
    }
}

TEST_F (presetComponentTest, FailedRewriteKeepsTheOldPresetAndSaysSo)
{
    ASSERT_EQ (save ("Pad", { { 1, 2 } }, juce::Colours::green), presetsBrowse::saved);
    const auto oldXml = file ("Pad.xml").loadFileAsString();

    // Replaced after the first save, so that one succeeds and just the confirmed rewrite fails.
    panel->store.fileOperations.writeXml = [] (const juce::File&, const juce::XmlElement&) { return false; };
    // The code is saved because the rewrite waits for the answer. By the time it fails there is no
    // caller to return a code to, so the failure is reported through the error hook.
    ASSERT_EQ (save ("Pad", { { 5, 6 } }, juce::Colours::red), presetsBrowse::saved);
    ASSERT_NE (question, nullptr);
    question->modalStateFinished (1);

    EXPECT_EQ (file ("Pad.xml").loadFileAsString(), oldXml);
    EXPECT_EQ (errors, juce::StringArray ("121/70"));
}

TEST_F (presetComponentTest, SaveBoxIgnoresUnusableNamesAndReportsFailures)
{
    juce::Component parent;
    parent.setSize (384, 252);
    auto points = pts ({ { 1, 2 } });
    auto image = panelPicture (juce::Colours::green);
    panel->showCreatePresetBox (&parent, points, image);

    auto& box = panel->saveBox;
    EXPECT_EQ (box.getParentComponent(), &parent);
    // The box is centred in its parent: (384 - 200) / 2 = 92 and (252 - 120) / 2 = 66.
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (92, 66, 200, 120));
    EXPECT_TRUE (box.isVisible());

    // Names that leave nothing usable as a file name. The box stays open without an error message:
    // the errors list further down holds just the one entry from the failed folder.
    for (const auto* name : { "", "..", "///" })
    {
        box.textEditor.setText (name, false);
        box.confirm();
        EXPECT_TRUE (box.isVisible()) << name;
    }

    // The folder is created on the first real save, so its absence proves that none of the three
    // names reached the disk.
    EXPECT_FALSE (folder.exists()) << "nothing was written";

    panel->store.fileOperations.createFolder = [] (const juce::File&) { return false; };
    box.textEditor.setText ("Rise", false);
    box.confirm();
    EXPECT_TRUE (box.isVisible());
    EXPECT_EQ (errors, juce::StringArray ("121/70"));

    // With the operations restored, the same box saves without the name being typed again; a
    // failed save must therefore keep the box open and its text in place.
    panel->store.fileOperations = PresetFileOperations::standard();
    box.confirm();
    EXPECT_FALSE (box.isVisible());
    EXPECT_TRUE (file ("Rise.xml").existsAsFile());

    box.setVisible (true);
    box.cancel();
    EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (box.textEditor.getText(), "Rise") << "the text is kept for the next opening";
}

TEST_F (presetComponentTest, GridShowsReadableThumbnailsOnlyAndLoadsOnClick)
{
    ASSERT_EQ (save ("A", { { 1, 2 }, { 3, 4 } }, juce::Colours::green), presetsBrowse::saved);
    ASSERT_EQ (save ("B", { { 5, 6 } }, juce::Colours::blue), presetsBrowse::saved);
    ASSERT_EQ (save ("C", { { 7, 8 } }, juce::Colours::red), presetsBrowse::saved);
    ASSERT_TRUE (file ("B.jpg").deleteFile());
    // The length 18 is the four escaped bytes plus the 14 characters after them, without the
    // terminating null. The file exists but cannot be decoded, which is a different case from B's
    // missing one.
    ASSERT_TRUE (file ("C.jpg").replaceWithData ("\xFF\xD8\xFF\xE0 not a picture", 18));

    panel->setBounds (0, 0, 576, 700);
    juce::Array<juce::String> names { "A", "B", "C" };

    // Names with no files behind them, which bring the list to 63 entries, more than the 50 slots
    // of the grid.
    for (int i = 0; i < 60; ++i)
        names.add ("ghost" + juce::String (i));

    panel->createImageButtonGrid (names, panel->getLocalBounds());
    ASSERT_EQ (panel->thumbnails.size(), 1) << "no button for a missing or damaged thumbnail, none past 50";
    auto* button = panel->thumbnails.getFirst();
    EXPECT_EQ (button->getButtonText(), "A");
    EXPECT_EQ (button->getX(), 0);
    EXPECT_EQ (button->getY(), 0);
    // Five columns share the width of 576, about 115 each, and the button is narrower than its
    // cell. The height follows the picture's proportions: 102 * 252 / 384 is about 67.
    EXPECT_NEAR (button->getWidth(), 102, 1);
    EXPECT_NEAR (button->getHeight(), 67, 1);

    juce::Array<juce::Array<juce::Point<int>>> chosen;
    panel->onPresetSelected = [&chosen] (juce::Array<juce::Point<int>> points) { chosen.add (points); };
    button->onClick();
    panel->loadPreset (names, 1);
    // Cut off in the middle of an element, so parsing fails. The selection callback still runs,
    // with an empty list.
    ASSERT_TRUE (file ("B.xml").replaceWithText ("<Curve><Point x=\"1\""));
    panel->loadPreset (names, 1);
    // Index 10 is "ghost7", because the three real names come first; it has no XML file at all.
    panel->loadPreset (names, 10);

    ASSERT_EQ (chosen.size(), 4);
    EXPECT_EQ (chosen[0], (pts ({ { 1, 2 }, { 3, 4 } })));
    EXPECT_EQ (chosen[1], (pts ({ { 5, 6 } }))) << "B's points load although its thumbnail is gone";
    EXPECT_TRUE (chosen[2].isEmpty()) << "a broken file loads an empty list";
    EXPECT_TRUE (chosen[3].isEmpty()) << "a missing file loads an empty list";
}

TEST_F (presetComponentTest, FiftySlotsInFiveColumns)
{
    juce::Array<juce::String> names;

    for (int i = 0; i < 50; ++i)
    {
        names.add ("p" + juce::String (i));
        ASSERT_EQ (save (names.getLast(), { { i, i } }, juce::Colours::green), presetsBrowse::saved);
    }

    // From here p7 has points but no thumbnail. With p50 added below, the folder holds 51 XML
    // files and 50 pictures.
    ASSERT_TRUE (file ("p7.jpg").deleteFile());
    ASSERT_EQ (save ("p50", { { 1, 1 } }, juce::Colours::green), presetsBrowse::saved);
    panel->setBounds (0, 0, 576, 700);
    panel->createImageButtonGrid (names, panel->getLocalBounds());

    ASSERT_EQ (panel->thumbnails.size(), 49);
    EXPECT_EQ (panel->thumbnails[5]->getButtonText(), "p5");
    // Ten rows share the height of 700, which gives a row pitch of 70.
    EXPECT_EQ (panel->thumbnails[5]->getY(), panel->thumbnails[0]->getY() + 70) << "the sixth starts the second row";
    EXPECT_EQ (panel->thumbnails[7]->getButtonText(), "p8") << "the rest close up";
    // Indices 45 to 49 form the tenth row, so 45 and 48 must share a y.
    EXPECT_EQ (panel->thumbnails[48]->getY(), panel->thumbnails[45]->getY());
    EXPECT_EQ (panel->thumbnails.getLast()->getButtonText(), "p49");

    // An opening lists the folder itself: 51 presets, of which the listing takes 50 (in
    // the directory's order), and p7 has no thumbnail.
    const auto listed = panel->store.listPresetNames();
    ASSERT_EQ (listed.size(), 50);
    panel->rebuildFromFolder();
    // The directory order decides which preset the limit of 50 leaves out. If p7 is listed it
    // takes a place but gives no button, leaving 49; if it is the one left out, all 50 listed
    // presets have a thumbnail.
    EXPECT_EQ (panel->thumbnails.size(), listed.contains ("p7") ? 49 : 50);
}

TEST_F (presetComponentTest, CommandClickDeletesAndAFailedDeleteKeepsTheThumbnail)
{
    ASSERT_EQ (save ("Keep", { { 1, 2 } }, juce::Colours::green), presetsBrowse::saved);
    ASSERT_EQ (save ("Drop", { { 3, 4 } }, juce::Colours::green), presetsBrowse::saved);
    panel->setBounds (0, 0, 576, 700);
    panel->createImageButtonGrid ({ "Keep", "Drop" }, panel->getLocalBounds());
    ASSERT_EQ (panel->thumbnails.size(), 2);

    auto* drop = panel->thumbnails[1];
    drop->mouseDown (pressOn (*drop, juce::ModifierKeys::commandModifier));
    // The button is hidden, not destroyed, while it handles its own press, so the pointer can
    // still be read here.
    EXPECT_FALSE (drop->isVisible());
    EXPECT_FALSE (file ("Drop.xml").exists());
    EXPECT_FALSE (file ("Drop.jpg").exists());

    // A refused deletion must leave the button visible and the XML in place, and report the
    // failure, so the grid keeps matching the folder.
    panel->store.fileOperations.deleteFile = [] (const juce::File&) { return false; };
    auto* keep = panel->thumbnails[0];
    keep->mouseDown (pressOn (*keep, juce::ModifierKeys::commandModifier));
    EXPECT_TRUE (keep->isVisible());
    EXPECT_TRUE (file ("Keep.xml").exists());
    EXPECT_EQ (errors, juce::StringArray ("121/122"));
}

TEST_F (presetComponentTest, ThumbnailsShowTheirCurvesInWhiteFrames)
{
    const juce::Colour colours[] { juce::Colours::green, juce::Colours::orange, juce::Colours::cornflowerblue,
                                   juce::Colours::crimson, juce::Colours::gold, juce::Colours::teal, juce::Colours::violet };
    juce::Array<juce::String> names;

    for (const auto& colour : colours)
    {
        names.add ("preset " + juce::String (names.size() + 1));
        juce::Image picture (juce::Image::ARGB, 384, 252, true);
        {
            // The inner scope ends the Graphics before the picture is handed to the store.
            juce::Graphics g (picture);
            g.fillAll (juce::Colours::black.withAlpha (0.85f));
            juce::Path curve;
            curve.startNewSubPath (0.0f, 200.0f);
            // The control point moves down by 30 per preset, from y -90 for the first to 90 for
            // the seventh, so the thumbnails can be told apart in the screenshot.
            curve.quadraticTo (192.0f, (float) (names.size() * 30 - 120), 384.0f, 200.0f);
            g.setColour (colour);
            g.strokePath (curve, juce::PathStrokeType (8.0f));
        }
        juce::Array<juce::Point<int>> points { juce::Point<int> (-5, 195) };
        ASSERT_EQ (panel->store.savePresetAndThumnail (names.getLast(), points, picture), presetsBrowse::saved);
    }

    // The backdrop does not own the panel. It is destroyed at the end of the test, before TearDown
    // deletes the panel, and that detaches the panel from it.
    juce::Component backdrop;
    backdrop.setSize (576, 700);
    backdrop.addAndMakeVisible (*panel);
    panel->setBounds (backdrop.getLocalBounds());
    panel->createImageButtonGrid (names, panel->getLocalBounds());
    ASSERT_EQ (panel->thumbnails.size(), 7);

    juce::Image image (juce::Image::ARGB, 576, 700, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff2a2d33));
        backdrop.paintEntireComponent (g, false);
    }
    DialogTestSupport::saveScreenshot (image.getClippedImage ({ 0, 0, 576, 160 }), "preset_grid");

    for (auto* button : panel->thumbnails)
    {
        const auto b = button->getBounds();
        SCOPED_TRACE (button->getButtonText());
        // Samples one pixel below the button's top edge, halfway along, where the frame runs.
        const auto edge = image.getPixelAt (b.getX() + b.getWidth() / 2, b.getY() + 1);
        EXPECT_GT (edge.getBrightness(), 0.9f) << "the white frame";
        EXPECT_LT (image.getPixelAt (b.getCentreX(), b.getBottom() - 8).getBrightness(), 0.3f) << "the dark panel inside";
    }
}
