/*
 * Builds the slicer bar, lays it out and turns clicks and choices into slot calls. The constructor
 * sets the language and the transposition texts, then fills the controls, then binds their
 * handlers. The controls themselves hold the state: the handlers read the offset text, the
 * selected ids and the toggle states at the moment they run. The page buttons write the offset box
 * and then take the same path as typed text. controlsInOrder and layoutFor share one order, which
 * ties each control to its rectangle.
 */
#include "slicer/PianoSrollSettingPanelBottomArea.h"

#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/ComponentIds.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"

namespace
{
/** Frame `index` of a horizontal strip of `frames` equal frames among the embedded images. */
juce::Image spriteFrame (const char* resourceName, int frames, int index)
{
    const auto strip = config::utils::loadEmbeddedImage (resourceName);
    // Whole pixels only: a strip 100 wide with 3 frames gives frames of 33, and the last column is
    // left out.
    const auto frameWidth = strip.getWidth() / frames;
    return config::utils::cutImage (strip, { index * frameWidth, 0, frameWidth, strip.getHeight() });
}

/** Normal, mouse-over and pressed images from frames of a sprite strip (frame numbers from 0). */
void setSprite (juce::ImageButton& button, const char* resourceName, int frames, int over, int down, bool rescale)
{
    const auto transparent = juce::Colours::transparentBlack;
    // The transparent overlays leave the images untinted, and the alpha threshold of 0 lets a
    // click land anywhere in the button's bounds, even on clear pixels.
    button.setImages (false, rescale, true,
                      spriteFrame (resourceName, frames, 0), 1.0f, transparent,
                      spriteFrame (resourceName, frames, over), 1.0f, transparent,
                      spriteFrame (resourceName, frames, down), 1.0f, transparent, 0.0f);
}

// The fractions of the row right of the pad-count control, in on-screen order.
constexpr float slotFractions[] { 0.055f, 0.073f, 0.055f, 0.046f, 0.048f, 0.036f, 0.055f, 0.075f,
                                  0.045f, 0.03f, 0.08f, 0.17f, 0.085f, 0.09f, 0.052f };

// Insets of a control inside its slot: page up 4, key snap 6, key 2 (each side).
int insetOfSlot (int slot) noexcept
{
    // Slots count from 0 after the pad-count control, so slot n is entry n + 1 of controlsInOrder.
    switch (slot)
    {
        case 4: return 4;
        case 8: return 6;
        case 10: return 2;
        default: return 0;
    }
}

// This slot takes the full height of the bar, without the 8 pixel margins of the others.
constexpr int allClipsSlot = 9;
} // namespace

//==============================================================================
const std::vector<PianoSrollSettingPanelBottomArea::ModeItem>& PianoSrollSettingPanelBottomArea::modeItems()
{
    // Items of one submenu must stay next to each other, because buildControls closes a submenu as
    // soon as submenuTextId changes. Ids need not follow the order, but they must be unique and
    // not 0, which a combo box reads as no choice.
    static const std::vector<ModeItem> items {
        { 1, "21", "", 0, false },   { 100, "170", "", 0, false }, { 2, "22", "", 0, false },
        { 3, "23", "", 0, false },   { 101, "171", "", 0, false }, { 4, "24", "", 0, false },
        { 5, "25", "", 0, true },    { 6, "26", "", 0, false },    { 7, "27", "", 0, false },
        { 8, "28", "", 0, false },   { 9, "29", "", 0, false },
        { 21, "77", "", 0, true },   { 22, "78", "", 0, false },   { 23, "79", "", 0, false },
        { 24, "80", "", 0, false },  { 25, "84", "", 0, false },   { 26, "85", "", 0, false },
        { 27, "86", "", 0, false },  { 28, "87", "", 0, false },   { 29, "88", "", 0, false },
        { 30, "89", "", 0, false },
        { 10, "31", " (Maj)", 30, true }, { 11, "32", "", 30, false }, { 12, "33", "", 30, false },
        { 13, "34", "", 30, false },      { 14, "35", " (Min)", 30, false },
        { 15, "37", "", 36, false },      { 16, "38", "", 36, false }, { 17, "39", "", 36, false },
        { 18, "81", "", 90, false },      { 19, "82", "", 90, false }, { 20, "83", "", 90, false }
    };
    return items;
}

int PianoSrollSettingPanelBottomArea::leadingInteger (const juce::String& text)
{
    // getIntValue reads optional blanks and a sign, then digits, and gives 0 for anything else.
    return text.getIntValue();
}

int PianoSrollSettingPanelBottomArea::pagedOffset (int offset, int padGroups, bool down) noexcept
{
    // With 4 pad groups a page is 16 clips: from 20, down gives 36 and up gives 4, while up from
    // 10 would be -6 and so gives -1.
    const auto step = 4 * padGroups;
    const auto value = down ? offset + step : offset - step;
    return value >= 0 ? value : -1;
}

int PianoSrollSettingPanelBottomArea::offsetShowingClips (int offset, int clipCount, int pageSize) noexcept
{
    // The test on pageSize also guards the division below.
    if (clipCount <= 0 || pageSize <= 0 || offset < clipCount)
        return offset;

    // Integer division finds the start of the last page: 20 clips on pages of 16 with offset 32
    // give 19 / 16 * 16 = 16.
    return (clipCount - 1) / pageSize * pageSize;
}

std::vector<juce::Rectangle<int>> PianoSrollSettingPanelBottomArea::layoutFor (int width, int height)
{
    // In a bar of 1110 x 50 the pad count takes 110, the slots share 1000 and the controls are 34
    // high. The page-up slot then starts at x 339 and is 48 wide, so with its inset of 4 the
    // button starts at 343 and is 40 wide.
    const auto controlHeight = juce::jmax (0, height - 16);
    const auto padCountWidth = juce::jmin (width, 110);
    const auto rest = width - padCountWidth;

    std::vector<juce::Rectangle<int>> bounds { { 0, 8, padCountWidth, controlHeight } };
    auto x = padCountWidth;

    for (int slot = 0; slot < (int) std::size (slotFractions); ++slot)
    {
        // The fractions add up to 0.995 and each product is cut to whole pixels, so a little space
        // can stay free at the right. The limit keeps a slot inside the bar.
        const auto slotWidth = juce::jmin ((int) (slotFractions[slot] * (float) rest), width - x);
        const auto inset = insetOfSlot (slot);

        if (slot == allClipsSlot)
            bounds.push_back ({ x, 0, slotWidth, height });
        else
            bounds.push_back ({ x + inset, 8, juce::jmax (0, slotWidth - 2 * inset), controlHeight });

        x += slotWidth;
    }

    return bounds;
}

//==============================================================================
PianoSrollSettingPanelBottomArea::PianoSrollSettingPanelBottomArea (config::Languge* language)
    : padCountBox ({}, language)
{
    lang = language;

    // The item ids follow this order from 1: -12 is id 1, 0 is id 13 and 12 is id 25.
    for (int semitones = -12; semitones <= 12; ++semitones)
        transposeTexts.add (juce::String (semitones));

    // Needs lang and transposeTexts, so both are set before it. Its asynchronous first choices are
    // delivered later by the message loop, when bindHandlers has set onChange.
    buildControls();
    bindHandlers();
}

PianoSrollSettingPanelBottomArea::~PianoSrollSettingPanelBottomArea() = default;

// One entry for each rectangle of layoutFor, in the same order. A control added here needs a slot
// fraction as well, since resized walks both lists with one index.
std::array<juce::Component*, 16> PianoSrollSettingPanelBottomArea::controlsInOrder()
{
    return { &padCountBox, &barsCaption, &barsCombo, &offsetCaption, &offsetBox, &pageUpButton, &pageDownButton,
             &speedCaption, &speedCombo, &keySnapButton, &allClipsToggle, &keyCombo, &modeCombo,
             &onlySelectedToggle, &transposeCombo, &pedalButton };
}

juce::String PianoSrollSettingPanelBottomArea::text (const juce::String& textId) const
{
    return config::utils::interfaceText (lang, textId);
}

juce::Component* PianoSrollSettingPanelBottomArea::thirdAncestor() const
{
    // Level 1 is the parent, so two more steps reach the third ancestor; a shorter chain of
    // parents gives null.
    juce::Component* component = getParentComponent();

    for (int level = 1; level < 3 && component != nullptr; ++level)
        component = component->getParentComponent();

    return component;
}

void PianoSrollSettingPanelBottomArea::buildControls()
{
    padCountBox.label.setText (text ("5"), juce::dontSendNotification);

    barsCaption.setText (text ("7"), juce::dontSendNotification);
    barsCaption.setTooltip (text ("15"));
    barsCombo.setComponentID (config::componentIds::barsPerClip);
    barsCombo.setTooltip (text ("15"));

    // The ids are 1 to 5 and not the bar counts, so the handler reads the text: "16" has id 5.
    barsCombo.addItemList ({ "1", "2", "4", "8", "16" }, 1);

    barsCombo.setSelectedId (1, juce::dontSendNotification);

    offsetCaption.setText (text ("6"), juce::dontSendNotification);
    offsetBox.setTooltip (text ("19"));
    offsetBox.setText ("0", false);

    pageUpButton.setComponentID (config::componentIds::padsPageUp);
    pageUpButton.setTooltip (text ("17"));
    setSprite (pageUpButton, "arrow_1_png", 2, 1, 1, false);
    pageDownButton.setComponentID (config::componentIds::padsPageDown);
    pageDownButton.setTooltip (text ("17"));
    setSprite (pageDownButton, "arrow_2_png", 2, 1, 1, false);

    speedCaption.setText (text ("8"), juce::dontSendNotification);
    speedCombo.setComponentID (config::componentIds::speed);
    speedCombo.setTooltip (text ("9"));
    // Here the id itself is handed on, so the order of the items matters: id 1 is "-8", 4 is "1"
    // and 7 is "8".
    speedCombo.addItemList ({ "-8", "-4", "-2", "1", "2", "4", "8" }, 1);
    speedCombo.setSelectedId (4, juce::sendNotificationAsync);

    keySnapButton.setComponentID (config::componentIds::keyMatch);
    keySnapButton.setTooltip (text ("10"));
    setSprite (keySnapButton, "NoteMatch_png", 3, 1, 1, true);

    allClipsToggle.setComponentID (config::componentIds::keyMatchAllClips);
    allClipsToggle.setTooltip (text ("91"));

    keyCombo.setComponentID (config::componentIds::keyMatchKey);
    keyCombo.setTooltip (text ("104"));
    keyCombo.addItemList ({ "C", "#C", "D", "#D", "E", "F", "#F", "G", "#G", "A", "#A", "B" }, 1);
    // Without a getRootKey handler the box starts on id 1, C.
    keyCombo.setSelectedId (getRootKey ? getRootKey() : 1, juce::dontSendNotification);

    modeCombo.setComponentID (config::componentIds::keyMatchMode);
    modeCombo.setTooltip (text ("105"));
    auto* root = modeCombo.getRootMenu();
    juce::PopupMenu submenu;
    int submenuTextId = 0;

    // Hangs the collected submenu under its title in the root menu and starts an empty one; text
    // id 0 means that no submenu is open.
    auto closeSubmenu = [&]
    {
        if (submenuTextId != 0)
            root->addSubMenu (text (juce::String (submenuTextId)), submenu);

        submenu = {};
    };

    for (const auto& item : modeItems())
    {
        if (item.submenuTextId != submenuTextId)
        {
            closeSubmenu();
            submenuTextId = item.submenuTextId;
        }

        // The separator goes into the root menu even for the first item of a submenu. The submenu
        // is hung there only when it closes, so the line ends up above its title.
        if (item.separatorBefore)
            root->addSeparator();

        auto& menu = item.submenuTextId != 0 ? submenu : *root;
        menu.addItem (item.itemId, text (item.textId) + item.suffix);
    }

    // The loop closes a submenu only when the id changes, so the last one has to be added here.
    closeSubmenu();
    modeCombo.setSelectedId (1, juce::sendNotificationAsync);

    onlySelectedToggle.setComponentID (config::componentIds::keyMatchSelectedOnly);
    onlySelectedToggle.setButtonText (text ("13"));
    onlySelectedToggle.setTooltip (text ("14"));

    transposeCombo.setTooltip ("[Shift + R]" + text ("226"));
    transposeCombo.addItemList (transposeTexts, 1);
    // Selects the item with this text, id 13, so stepTransposition has index 12 to start from.
    transposeCombo.setText ("0", juce::dontSendNotification);

    pedalButton.setComponentID (config::componentIds::pedal);
    pedalButton.setTooltip (text ("18"));
    // An image button also draws its pressed image while its toggle state is on, so frame 2 shows
    // the pedal switched on.
    setSprite (pedalButton, "Pedal_png", 3, 1, 2, false);

    for (auto* control : controlsInOrder())
        addAndMakeVisible (control);
}

void PianoSrollSettingPanelBottomArea::bindHandlers()
{
    offsetBox.onTextChange = [this] { offsetTextChanged(); };
    barsCombo.onChange = [this] { callIfBound (onBarsPerClipChanged, barsCombo.getText().getIntValue()); };
    pageUpButton.onClick = [this] { pageBy (false); };
    pageDownButton.onClick = [this] { pageBy (true); };
    speedCombo.onChange = [this] { callIfBound (onSpeedChoiceChanged, speedCombo.getSelectedId()); };
    keyCombo.onChange = [this] { keyOrModeChanged(); };
    modeCombo.onChange = [this] { keyOrModeChanged(); };
    allClipsToggle.onClick = [this] { callIfBound (setKeyMatchEnabled, allClipsToggle.getToggleState()); };
    keySnapButton.onClick = [this] { snapToKey(); };
    transposeCombo.onChange = [this] { callIfBound (setSlicerValueK, transposeCombo.getText().getIntValue()); };
    pedalButton.onClick = [this] { togglePedal(); };

    padCountBox.onSliceCountChanged = [this] (int choice)
    {
        // The snapshot has to run while the old pads still exist, because the next call rebuilds
        // them. The offset is sent again last, once the new pads are in place.
        callIfBound (snapshotPadsToCache);
        callIfBound (onSliceCountChanged, choice);
        callIfBound (resetPadRestoreState);
        callIfBound (onClipOffsetChanged, leadingInteger (offsetBox.getText()));
    };
}

void PianoSrollSettingPanelBottomArea::offsetTextChanged()
{
    const auto value = leadingInteger (offsetBox.getText());

    // A negative entry is ignored, but text without a leading number counts as 0 and asks for the
    // first clip.
    if (value >= 0)
        callIfBound (onClipOffsetChanged, value);
}

void PianoSrollSettingPanelBottomArea::pageBy (bool down)
{
    // The selected id of the pad-count box serves as the number of pad groups.
    const auto value = pagedOffset (leadingInteger (offsetBox.getText()), padCountBox.combo.getSelectedId(), down);

    // A step below the first clip changes nothing, not even the text in the box.
    if (value < 0)
        return;

    // Set quietly and run the change handler at once, so the new page is dealt before the
    // click returns rather than at the text editor's next posted message.
    offsetBox.setText (juce::String (value), false);
    offsetTextChanged();
}

void PianoSrollSettingPanelBottomArea::keyOrModeChanged()
{
    // The key goes out as an id counted from 1, while snapToKey counts from 0. It is sent first,
    // so the handler of the toggle's state runs after the new key was handed on.
    callIfBound (setRootKey, keyCombo.getSelectedId());
    callIfBound (setKeyMatchEnabled, allClipsToggle.getToggleState());
}

void PianoSrollSettingPanelBottomArea::snapToKey()
{
    const auto keyId = keyCombo.getSelectedId();
    const auto modeId = modeCombo.getSelectedId();

    // Id 0 means that nothing is chosen and would become -1 in the request.
    if (keyId == 0 || modeId == 0)
        return;

    // Scope, key and mode: for all notes, D (id 3) and mode id 1 the request is { 1, 2, 0 }. The
    // scope is 0 when only the selected notes count.
    juce::Array<int> request { onlySelectedToggle.getToggleState() ? 0 : 1, keyId - 1, modeId - 1 };

    // The grid is not among the bar's own controls, so the search goes down from the third
    // ancestor. If it finds no NoteGridEventModel, nothing is sent.
    if (auto* grid = dynamic_cast<NoteGridEventModel*> (
            config::utils::findComponentWithIDRecursively (thirdAncestor(), config::componentIds::noteGrid)))
        callIfBound (grid->applyKeyMatchScale, request);
}

void PianoSrollSettingPanelBottomArea::togglePedal()
{
    // The button is not set up to toggle on a click, so its state is flipped here.
    const auto isOn = ! pedalButton.getToggleState();
    pedalButton.setToggleState (isOn, juce::dontSendNotification);

    if (auto* editor = dynamic_cast<NoteGridEventModel*> (thirdAncestor()))
        callIfBound (editor->setPedalEnabled, isOn);
}

void PianoSrollSettingPanelBottomArea::stepTransposition()
{
    const auto index = transposeCombo.getSelectedItemIndex();
    const auto count = transposeCombo.getNumItems();

    // The ends set the direction, which is kept between calls: of 25 items, index 24 turns down to
    // 23 and index 0 turns up to 1. No selection (-1) leads to index 0.
    if (index >= count - 1)
        transposeStepsUp = false;
    else if (index <= 0)
        transposeStepsUp = true;

    const auto next = transposeStepsUp ? index + 1 : index - 1;
    // The notification runs onChange, which hands the new semitones on.
    transposeCombo.setSelectedId (transposeCombo.getItemId (next), juce::sendNotificationAsync);
}

void PianoSrollSettingPanelBottomArea::resized()
{
    const auto bounds = layoutFor (getWidth(), getHeight());
    const auto controls = controlsInOrder();

    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setBounds (bounds[i]);
}
