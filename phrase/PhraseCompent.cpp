/*
 * Assembles the phrase window and connects its parts: tag bars, pager, pad grid, package strip and
 * the window's own transpose and option controls. Filter and page changes are stored first and
 * then go through refillPads, which drops the pads, lays the grid out and lays the window out
 * around it. Several keyboard shortcuts trigger the same buttons as the mouse, so both take one
 * path. Creating and loading packages is left to PackageFlows, which calls back through the short
 * overrides at the end.
 */
#include "phrase/PhraseCompent.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/InterfaceImages.h"
#include "phrase/PageStep.h"
#include "phrase/TagFilterRules.h"
#include "core/InterfaceText.h"

namespace ltPhrase
{
namespace
{
constexpr int leftColumnWidth = 230;
constexpr int topBandHeight = 50;
constexpr float packageListShare = 0.2f;
constexpr int minPackageListWidth = 180;  // room for "New" and "More" beside the package box in a narrow editor
/** The tag creator sits in the top band between the user-tag chips and the package strip. */
constexpr int tagCreatorWidth = 120;
constexpr int pagerWidth = 160;
constexpr int pagerHeight = 23;
constexpr int smallButtonSize = 20;
constexpr int closeButtonSize = 20;
constexpr int closeButtonInset = 4;   // from the window's right edge
constexpr int figurePageSize = 24;
constexpr int semitoneRange = 11;

config::Languge* languageOf (juce::Component* editor)
{
    // The cast gives null when the editor is null or is not a Languge, so the language handed to
    // the parts may be null.
    return dynamic_cast<config::Languge*> (editor);
}

/** Letter keys arrive in either case depending on the platform. */
int upperKeyCode (const juce::KeyPress& key)
{
    return static_cast<int> (juce::CharacterFunctions::toUpperCase (static_cast<juce::juce_wchar> (key.getKeyCode())));
}

void setButtonImages (juce::ImageButton& button, const juce::Image& normal, float hoverOpacity,
                      const juce::Image& over, const juce::Image& down)
{
    // The leading false keeps the button at the size the layout gives it, and the two trues scale
    // the picture to that size with its proportions kept. Transparent overlay colours mean no
    // tint, so the states differ only by picture and opacity.
    button.setImages (false, true, true,
                      normal, 1.0f, juce::Colours::transparentBlack,
                      over, hoverOpacity, juce::Colours::transparentBlack,
                      down, 1.0f, juce::Colours::transparentBlack);
}
} // namespace

// Members are built in the order the class declares them, whatever the order of this list. The
// declaration must therefore keep store ahead of factoryOpened, which calls it. The lang used here
// belongs to the base class, which is complete before any member is built.
PhraseCompent::PhraseCompent (juce::Component* editor, config::PhraseFilterContext* filter)
    : config::Languge3 { languageOf (editor) },
      filterContext (filter),
      backgroundImage (config::utils::loadEmbeddedImage ("phraseImage_png")),
      favoritesImage (config::utils::loadEmbeddedImage ("Favorites_png")),
      factoryOpened (store.openFactoryPackage()),
      pager (filter),
      tagBar (&store, lang, filter),
      phrasePanel (&store, lang, filter),
      userTagBar (&store, lang, filter, false),
      tagCreator (&store, lang),
      packageList (&store, lang),
      newPackageDialog (lang),
      packageFlows (*this, store, lang, filter, packageList, newPackageDialog, tagBar, userTagBar, pager)
{
    lastPhraseName = config::utils::interfaceText (lang, "184");

    viewport.setLookAndFeel (&scrollLook);
    // The false leaves ownership here: phrasePanel is a member, and a viewport that owned it would
    // delete it a second time.
    viewport.setViewedComponent (&phrasePanel, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (5);

    const auto closeImage = config::utils::loadEmbeddedImage ("Close_Image_1_png");
    setButtonImages (closeButton, closeImage, 0.8f, closeImage, closeImage);
    // Closing only hides the window, so its package, filter and page are still there when it is
    // shown again.
    closeButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (closeButton);

    addAndMakeVisible (pager);
    addAndMakeVisible (tagBar);
    addAndMakeVisible (userTagBar);
    addAndMakeVisible (viewport);
    addAndMakeVisible (packageList);
    addAndMakeVisible (tagCreator);
    // Added hidden, unlike the parts above; toggleCreateDialog shows it on request.
    addChildComponent (newPackageDialog);

    buildOwnControls();

    if (filterContext != nullptr)
    {
        tagBar.bindFilter (filterContext);
        favoritesButton.setToggleState (filterContext->favoritesOnly, juce::dontSendNotification);
    }

    userTagBar.bindFilter (filterContext);

    if (isKeyMatchAllClips)
        keyMatchButton.setToggleState (isKeyMatchAllClips(), juce::dontSendNotification);

    newPackageDialog.title = config::utils::interfaceText (lang, "178");
    packageList.packageBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    packageList.packageBox.setLookAndFeel (&menuLook);

    phrasePanel.resized();
    pager.setTotal (getPhraseAndFigureCount());
    // The callbacks are attached last, so nothing the set-up above does can reach them
    // synchronously.
    bindChildren();
}

PhraseCompent::~PhraseCompent()
{
    // The look-and-feel objects are members too, and a component must not be left pointing at one
    // that is already destroyed. Detaching them here makes the order in which the members are
    // destroyed irrelevant. The help button's pointer to its picture is cleared for the same
    // reason.
    viewport.setLookAndFeel (nullptr);
    octaveBox.setLookAndFeel (nullptr);
    semitoneBox.setLookAndFeel (nullptr);
    packageList.packageBox.setLookAndFeel (nullptr);
    arcHelpButton.linkedComponent = nullptr;
}

void PhraseCompent::buildOwnControls()
{
    keyMatchButton.mode = 0;
    keyMatchButton.setButtonText ("O");
    arcHelpButton.mode = keyMatchTextButton::helpMode;
    arcHelpButton.setButtonText ("?");
    arcHelpButton.linkedComponent = &arcHelpImage;
    channelMapButton.mode = 2;
    channelMapButton.setButtonText ("C");
    applyRhythmButton.mode = 3;
    applyRhythmButton.setButtonText ("R");

    // The picture holds both states side by side: one 40 pixels wide gives columns 0 to 19 for off
    // and 20 to 39 for on.
    const int half = favoritesImage.getWidth() / 2;
    favoritesOffImage = favoritesImage.getClippedImage ({ 0, 0, half, favoritesImage.getHeight() });
    favoritesOnImage = favoritesImage.getClippedImage ({ half, 0, half, favoritesImage.getHeight() });

    addAndMakeVisible (octaveBox);
    addAndMakeVisible (semitoneBox);
    addAndMakeVisible (keyMatchButton);
    addAndMakeVisible (arcHelpButton);
    addChildComponent (arcHelpImage);
    addAndMakeVisible (favoritesButton);
    addAndMakeVisible (channelMapButton);
    addAndMakeVisible (applyRhythmButton);

    applyRhythmButton.setTooltip (config::utils::interfaceText (lang, "260"));
    applyRhythmButton.onClick = [this]
    {
        // The handler flips the state itself and then reports the new value. If the button were
        // also set to toggle on a click, the two flips would cancel out.
        applyRhythmButton.setToggleState (! applyRhythmButton.getToggleState(), juce::dontSendNotification);

        if (onApplyRhythmToggled)
            onApplyRhythmToggled (applyRhythmButton.getToggleState());
    };

    channelMapButton.setTooltip ("Channel Maping");
    channelMapButton.onClick = [this]
    {
        channelMapButton.setToggleState (! channelMapButton.getToggleState(), juce::dontSendNotification);

        if (onChannelMapToggled)
            onChannelMapToggled (channelMapButton.getToggleState());
    };

    favoritesButton.setTooltip (config::utils::interfaceText (lang, "221") + " [ F ]");
    setButtonImages (favoritesButton, favoritesOffImage, 1.0f, favoritesOnImage, favoritesOnImage);
    favoritesButton.onClick = [this] { toggleFavorites(); };

    // A combo box reserves id 0 for "nothing selected", so the ids are moved up to start at 1:
    // shift -11 gets id 1, shift 0 gets id 12 and shift 11 gets id 23.
    for (int shift = -semitoneRange; shift <= semitoneRange; ++shift)
        semitoneBox.addItem (juce::String (shift), shift + semitoneRange + 1);

    semitoneBox.setTooltip ("[H]");
    semitoneBox.setText ("0", juce::dontSendNotification);
    semitoneBox.setLookAndFeel (&menuLook);
    semitoneBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);

    keyMatchButton.setTooltip (config::utils::interfaceText (lang, "91"));
    // A click makes up a Command+O key press, so the button and the shortcut share the branch in
    // keyPressed that flips the state and reports it.
    keyMatchButton.onClick = [this] { keyPressed (juce::KeyPress ('O', juce::ModifierKeys::commandModifier, 0)); };

    // Listed from the highest shift down; the ids are those the editor maps to semitones.
    for (auto [name, id] : { std::pair { "+3 oct", 6 }, { "+2 oct", 5 }, { "+1 oct", 4 }, { "0 oct", 1 },
                             { "-1 oct", 2 }, { "-2 oct", 3 }, { "-3 oct", 7 } })
        octaveBox.addItem (name, id);

    octaveBox.setText ("0 oct", juce::dontSendNotification);
    octaveBox.setTooltip (juce::String::fromUTF8 ("[\xe2\x86\x91],[\xe2\x86\x93]"));
    octaveBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    octaveBox.setLookAndFeel (&menuLook);
}

void PhraseCompent::bindChildren()
{
    tagBar.onModelChanged = [this] (sqliteManager::tagModel kind) { showModel (kind); };

    tagBar.onTagToggled = [this] (int kind, int tagId, bool switchedOff)
    {
        // Without a filter applyTagClick is not reached, and the pads are rebuilt only when it
        // returns true.
        if (filterContext != nullptr && tagFilter::applyTagClick (*filterContext, kind, tagId, switchedOff))
            refillPads();
    };

    userTagBar.onTagSelected = [this] (ltPhrase::tag& clicked, bool selected)
    {
        if (filterContext != nullptr)
            tagFilter::applyUserTagToggle (*filterContext, clicked.id, selected);

        // Unlike the tag bar's handler, this one refills the pads in every case, even without a
        // filter.
        refillPads();
    };

    tagCreator.onCreated = [this] { userTagBar.reloadUserTags(); };
    tagCreator.onShowMessage = [this] (juce::Component* target, juce::String text) { showMessage (target, text); };
    tagCreator.onExists = [this] (juce::Component* target, juce::String name)
    {
        showMessage (target, name + " " + config::utils::interfaceText (lang, "205"));
    };

    pager.onPageChanged = [this] (bool, int pageSize, int page)
    {
        // Both values are stored before refillPads, so that the new layout sees the size and the
        // page together.
        phrasePanel.padsPerPage = pageSize;
        phrasePanel.currentPage = page;
        refillPads();
    };

    phrasePanel.onPhraseClicked = [this] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)
    {
        if (onPhraseClicked)
            onPhraseClicked (notes, insert, apply, ex1);
    };

    packageList.onNewRequested = [this] { packageFlows.toggleCreateDialog(); };
    packageList.onLoadRequested = [this] (juce::String path, juce::String name) { packageFlows.loadPackage (path, name); };
    newPackageDialog.onCreate = [this] (juce::String name) { packageFlows.createPackage (name); };
}

void PhraseCompent::refillPads()
{
    // The order matters: the old pads go before the grid lays itself out, and the window's layout
    // comes last because it reads the grid's contentHeight to size it.
    phrasePanel.removePads();
    phrasePanel.resized();
    resized();
}

void PhraseCompent::showModel (sqliteManager::tagModel kind)
{
    // A page number does not carry over between the two lists: page 3 covers phrases 17 to 24 at 8
    // a page, but figures 49 to 72 at 24 a page. The pager is therefore sent back to page 1 at the
    // end, with the size chosen here.
    const int pageSize = kind == sqliteManager::phraseType ? paging::phrasePageSize : figurePageSize;
    phrasePanel.padsPerPage = pageSize;

    if (phrasePanel.onTagModelChanged)
        phrasePanel.onTagModelChanged (kind);

    userTagBar.bindFilter (filterContext);
    resized();
    pager.returnToFirstPage (pageSize);
}

void PhraseCompent::toggleFavorites()
{
    favoritesButton.setToggleState (! favoritesButton.getToggleState(), juce::dontSendNotification);

    // The switch is written to the shared filter before updatePhraseData runs, so the reload can
    // take the new value into account.
    if (filterContext != nullptr)
        filterContext->favoritesOnly = favoritesButton.getToggleState();

    phrasePanel.updatePhraseData();
    refillPads();
}

//==============================================================================
int PhraseCompent::octaveShiftOfId (int itemId) noexcept
{
    // The ids must match those given to octaveBox in buildOwnControls: "+2 oct" has id 5 and gives
    // 24. The default covers id 1, which is "0 oct", and id 0, which means no selection.
    switch (itemId)
    {
        case 2: return -12;
        case 3: return -24;
        case 4: return 12;
        case 5: return 24;
        case 6: return 36;
        case 7: return -36;
        default: return 0;
    }
}

int PhraseCompent::getInsertShift() const
{
    // The two boxes add up: "-1 oct" with "3" gives -12 + 3 = -9. With the listed entries the sum
    // lies between -47 and 47.
    return octaveShiftOfId (octaveBox.getSelectedId()) + semitoneBox.getText().getIntValue();
}

//==============================================================================
bool PhraseCompent::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();

    // These keys belong to the note grid and are tested first; the whole key press is passed on,
    // modifiers included.
    if (code == 0 || code == juce::KeyPress::spaceKey || code == '+' || code == '-' || code == '=' || upperKeyCode (key) == 'Y')
        forwardToNoteGrid (key);
    else if (code == juce::KeyPress::upKey)
        stepOctave (-1);
    else if (code == juce::KeyPress::downKey)
        stepOctave (1);
    else if (code == juce::KeyPress::leftKey)
        pager.previousButton.triggerClick();
    else if (code == juce::KeyPress::rightKey)
        pager.nextButton.triggerClick();
    else
        switch (upperKeyCode (key))
        {
            case 'C': channelMapButton.triggerClick(); break;
            case 'F': favoritesButton.triggerClick(); break;
            case 'H': stepSemitones(); break;

            case 'O':
                // O works only with Command held; a plain O is used up without effect.
                if (mods.isCommandDown())
                {
                    keyMatchButton.setToggleState (! keyMatchButton.getToggleState(), juce::dontSendNotification);

                    if (onKeyMatchAllClipsToggled)
                        onKeyMatchAllClipsToggled (keyMatchButton.getToggleState());
                }
                break;

            case 'P':
                if (mods.isShiftDown())
                    setVisible (! isVisible());
                break;

            default: break;
        }

    // Every key is reported as used, even one without a shortcut, so it does not travel on to the
    // parent components. That is why the note grid's keys have to be forwarded by hand.
    return true;
}

void PhraseCompent::forwardToNoteGrid (const juce::KeyPress& key)
{
    // The search starts at the parent, so it also covers components beside this window. When no
    // grid is found, the key does nothing.
    if (auto* grid = config::utils::findComponentWithIDRecursively (getParentComponent(), config::componentIds::noteGrid))
        grid->keyPressed (key);
}

void PhraseCompent::stepSemitones()
{
    // Repeated presses walk the list up and down, turning at its ends, with the direction kept in
    // semitoneStepsUp. At shift 11 (index 22) the direction turns and the next entry is 10; at
    // index 0 it turns upwards again. No selection reads as index -1, so the first step then lands
    // on index 0.
    const int index = semitoneBox.getSelectedItemIndex();

    if (index >= semitoneBox.getNumItems() - 1)
        semitoneStepsUp = false;

    if (index <= 0)
        semitoneStepsUp = true;

    semitoneBox.setSelectedItemIndex (semitoneStepsUp ? index + 1 : index - 1, juce::sendNotificationAsync);
}

void PhraseCompent::stepOctave (int delta)
{
    // The list runs from the highest shift down, so a delta of -1 raises the pitch: "0 oct" at
    // index 3 moves to "+1 oct" at index 2. A step past either end is dropped, not wrapped round.
    const int next = octaveBox.getSelectedItemIndex() + delta;

    if (next >= 0 && next < octaveBox.getNumItems())
        octaveBox.setSelectedItemIndex (next, juce::sendNotificationAsync);
}

//==============================================================================
void PhraseCompent::mouseDown (const juce::MouseEvent& e)
{
    // Keeps the point where the window was grabbed, measured from its top-left corner, for
    // mouseDrag to subtract.
    if (e.mods.isLeftButtonDown())
        dragOffset = e.getScreenPosition() - getScreenPosition();
}

void PhraseCompent::mouseDrag (const juce::MouseEvent& e)
{
    // The pointer is converted to the parent's coordinates, in which the window's position is
    // given. A pointer at (300, 200) with a grab point of (40, 10) puts the corner at (260, 190).
    if (e.mods.isLeftButtonDown())
        setTopLeftPosition (e.getEventRelativeTo (getParentComponent() != nullptr ? getParentComponent() : this).getPosition()
                            - dragOffset);
}

void PhraseCompent::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const juce::Rectangle<float> inner (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f));

    // The white shape shows only as a 2-pixel border round the black one drawn over it. The black
    // also serves as the background when the picture could not be loaded.
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (inner, 6.0f);

    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, inner, juce::RectanglePlacement::stretchToFit);
}

void PhraseCompent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int a = w - leftColumnWidth;
    const int top = juce::jmin (h, topBandHeight);
    // The list takes a fifth of the area right of the left column, but at least 180 pixels and
    // never more than that area. For a window 1000 wide, a is 770 and a fifth is 154, so list is
    // 180; creator is then 120, which leaves 470 for the user tags. The share overtakes the
    // minimum once a exceeds 900.
    const int list = juce::jmin (a, juce::jmax (static_cast<int> (static_cast<float> (a) * packageListShare), minPackageListWidth));

    const int creator = juce::jmax (0, juce::jmin (a - list, tagCreatorWidth));
    userTagBar.setBounds (leftColumnWidth, 2, a - list - creator, juce::jmax (top, 1) - 1);
    tagCreator.setBounds (w - list - creator, 2, creator, juce::jmax (top, 1) - 1);
    // The close button sits in the top right-hand corner; the package list stops short of it.
    packageList.setBounds (w - list, 2, juce::jmax (0, list - closeButtonSize - closeButtonInset - 2), top);
    tagBar.setBounds (0, 0, leftColumnWidth, h);
    // The grid is as wide as the viewport but as tall as its content, and the excess height is
    // what the viewport scrolls.
    phrasePanel.setBounds (leftColumnWidth, top, a, juce::jmax (phrasePanel.contentHeight, 0));
    viewport.setBounds (leftColumnWidth, top, a, h - top);

    octaveBox.setBounds (5, h - 23, 70, 20);
    // tagBar fills the left column down to the bottom edge, so a control lying over it is raised;
    // false does so without taking the keyboard focus.
    octaveBox.toFront (false);

    // The pager is anchored to the bottom right-hand corner and shrinks when the area is smaller
    // than 160 × 23.
    const int stripWidth = juce::jmin (a, pagerWidth);
    const int stripHeight = juce::jmin (h - top, pagerHeight);
    pager.setBounds (w - stripWidth, h - stripHeight, stripWidth, stripHeight);
    pager.toFront (false);

    semitoneBox.setBounds (75, h - 23, 60, 20);

    keyMatchButton.setBounds (5, h - 43, smallButtonSize, smallButtonSize);
    keyMatchButton.toFront (false);
    juce::Component* previous = &keyMatchButton;

    for (juce::Component* next : { static_cast<juce::Component*> (&arcHelpButton), static_cast<juce::Component*> (&favoritesButton),
                                   static_cast<juce::Component*> (&channelMapButton), static_cast<juce::Component*> (&applyRhythmButton) })
    {
        // Each button copies the bounds of the one before and starts at its right edge, so the row
        // runs from x = 5 in steps of 20: 25, 45, 65 and 85.
        next->setBounds (previous->getBounds().withX (previous->getRight()));
        previous = next;
    }

    // The help picture keeps its own size and stands directly on top of its button, so its height
    // is subtracted.
    arcHelpImage.setTopLeftPosition (arcHelpButton.getX(), arcHelpButton.getY() - arcHelpImage.getHeight());

    closeButton.setBounds (w - closeButtonSize - closeButtonInset, 3, closeButtonSize, closeButtonSize);
    closeButton.toFront (false);
}

//==============================================================================
void PhraseCompent::reloadPhraseData()           { phrasePanel.updatePhraseData(); }
// Counts both lists together, whichever of them the grid is showing.
int PhraseCompent::getPhraseAndFigureCount()     { return phrasePanel.phrases.size() + phrasePanel.figures.size(); }
// Only the model is changed here; PackageFlows asks for the grid's layout afterwards through
// layOutPhraseGrid.
void PhraseCompent::showPhrasesInGrid()          { phrasePanel.tagModel = sqliteManager::phraseType; }
void PhraseCompent::layOutPhraseGrid()           { phrasePanel.resized(); }
void PhraseCompent::layOutWindow()               { resized(); }

void PhraseCompent::packageLoaded()
{
    if (onUserTagsChanged)
        onUserTagsChanged();
}

void PhraseCompent::showMessage (juce::Component* target, const juce::String& text)
{
    // The callback is optional: until the owner sets one, messages are dropped silently.
    if (onShowMessage)
        onShowMessage (target, text);
}
} // namespace ltPhrase
