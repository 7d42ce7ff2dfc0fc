/*
 * Runs the tool menu's voice buttons and range dialog by calling their callbacks directly, with no
 * mouse events. Tests act on a control, then compare what it shows with what the processor holds.
 * The processor's voiceRangeShown and fourPartRanges are the shared state behind the buttons and
 * sliders.
 */
#include "tests/editor/EditorFixture.h"

#include "pianoroll/NoteGrid.h"

class VoiceRangeBindingsTest : public EditorFixture
{
protected:
    pianoMenu1& menu() { return editor->getToolMenu(); }
    // Ask again after each onMenuItem: opening a voice's dialog deletes the earlier one, so a kept
    // pointer would dangle.
    setFourPartRangePanel* dialog() { return editor->getVoiceRanges().getRangeDialog(); }
};

TEST_F (VoiceRangeBindingsTest, VoiceButtonsShowTheirRangeAndANewWindowKeepsIt)
{
    auto& viola = *menu().voiceButton (1);
    viola.onClick();
    EXPECT_TRUE (viola.getToggleState());
    EXPECT_TRUE (processor->voiceRangeShown[1]);
    viola.onClick();
    EXPECT_FALSE (viola.getToggleState());
    EXPECT_FALSE (processor->voiceRangeShown[1]);

    menu().voiceButton (2)->onClick();
    menu().voiceButton (3)->onClick();
    // menu() goes through editor, so the loop reads the new window's buttons. The viola reference
    // belongs to the earlier window and must not be used from here on.
    openEditor();

    for (int voice = 0; voice < 4; ++voice)
        EXPECT_EQ (menu().voiceButton (voice)->getToggleState(), voice >= 2) << voice;
}

TEST_F (VoiceRangeBindingsTest, RangeDialogOpensCentredOnTheVoiceAndReplacesTheLastOne)
{
    processor->fourPartRanges[2] = { 40, 70 };
    menu().voiceButton (2)->onMenuItem();

    auto* cello = dialog();
    ASSERT_NE (cello, nullptr);
    EXPECT_EQ (cello->getParentComponent(), editor.get());
    EXPECT_TRUE (cello->isVisible());
    EXPECT_EQ (cello->getBounds().getWidth(), 80);
    EXPECT_EQ (cello->getBounds().getHeight(), 350);
    EXPECT_EQ (cello->getBounds().getCentre(), juce::Point<int> (editor->getWidth() / 2, editor->getHeight() / 2));
    EXPECT_EQ (cello->partType, setFourPartRangePanel::part2);
    EXPECT_EQ (cello->lowSlider.getValue(), 40.0);
    EXPECT_EQ (cello->highSlider.getValue(), 70.0);

    // A SafePointer turns null when its component is deleted, so it can be compared after that;
    // the raw pointer could not.
    juce::Component::SafePointer<juce::Component> old (cello);
    menu().voiceButton (0)->onMenuItem();
    EXPECT_EQ (old, nullptr) << "the cello's dialog is deleted";
    ASSERT_NE (dialog(), nullptr);
    EXPECT_EQ (dialog()->partType, setFourPartRangePanel::part0);
    // In front: only the framework's always-on-top children (tooltips, resizer) lie above.
    for (int i = editor->getIndexOfChildComponent (dialog()) + 1; i < editor->getNumChildComponents(); ++i)
        EXPECT_TRUE (editor->getChildComponent (i)->isAlwaysOnTop()) << i;
}

TEST_F (VoiceRangeBindingsTest, SlidersPushTheOtherBoundAndResetRestoresTheDefault)
{
    struct Case
    {
        int voice;
        bool low;
        double value;
        std::pair<int, int> expected;
    };

    // A low of 110 lifts the high bound to 110, a high of 20 pulls the low one down to 20, and
    // 50.7 is cut to 50 with the high bound left at 88.
    const Case cases[] {
        { 0, true, 110.0, { 110, 110 } },
        { 3, false, 20.0, { 20, 20 } },
        { 1, true, 50.7, { 50, 88 } },
    };

    for (const auto& c : cases)
    {
        menu().voiceButton (c.voice)->onMenuItem();
        (c.low ? dialog()->lowSlider : dialog()->highSlider).setValue (c.value, juce::sendNotificationSync);
        EXPECT_EQ (processor->fourPartRanges[(size_t) c.voice], c.expected) << c.voice;
    }

    // Viola after changes: reset gives the table range on the processor and both sliders.
    menu().voiceButton (1)->onMenuItem();
    // The low bound is still 50 from the last case above, so the reset has to move both: 50 to 48
    // and 60 to 88.
    dialog()->highSlider.setValue (60.0, juce::sendNotificationSync);
    dialog()->resetButton.onClick();
    EXPECT_EQ (processor->fourPartRanges[1], std::make_pair (48, 88));
    EXPECT_EQ (dialog()->lowSlider.getValue(), 48.0);
    EXPECT_EQ (dialog()->highSlider.getValue(), 88.0);
}

TEST_F (VoiceRangeBindingsTest, MenuOpensAtTheViewportsTopRightAndEraseDropsThePicture)
{
    const auto& viewport = editor->getGridViewport();
    const auto area = editor->getLocalArea (&viewport, viewport.getLocalBounds());

    editor->getToolMenuButton().onClick();
    EXPECT_TRUE (menu().isVisible());
    // In the editor's coordinates, with a gap of 5 px: a viewport ending at x = 800 puts the
    // menu's left edge at 767.
    EXPECT_EQ (menu().getBounds(), juce::Rectangle<int> (area.getRight() - 28 - 5, area.getY() + 5, 28, 106));

    processor->droppedImage = juce::Image (juce::Image::ARGB, 8, 8, true);
    menu().eraseButton.onClick();
    EXPECT_TRUE (processor->droppedImage.isNull());

    // Without a picture the button changes nothing.
    menu().eraseButton.onClick();
    EXPECT_TRUE (processor->droppedImage.isNull());
}
