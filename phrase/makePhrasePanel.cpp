/*
 * Builds and runs the dialog that turns notes on a preview pad into a stored phrase or figure. The
 * constructor fills the boxes, creates the tag panels and binds their callbacks last; the pad
 * comes later, through refrashPhrasePanel, so code that touches it first checks for null. Edits to
 * name and kind are pushed into the pad as they happen, while type, feel, meter and user tags are
 * read when createPhrase builds its request. After a save or a tag change the phrase window's own
 * lists are reloaded, because it keeps separate copies. Choices are remembered in the window as
 * texts, not as ids.
 */
#include "phrase/makePhrasePanel.h"

#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/PhraseCompent.h"
#include "phrase/PhraseMakerRules.h"
#include "phrase/PhraseTextWriter.h"
#include "phrase/createTagPanel.h"
#include "phrase/phrasePad2.h"
#include "phrase/sqliteManager.h"
#include "phrase/userTagPad.h"
#include "phrase/userTagPanel.h"

namespace ltPhrase
{
namespace
{
using makerRules::SaveOutcome;

constexpr int buttonWidthPx = 60;
constexpr int buttonHeightPx = 22;
constexpr int renameWidthPx = 300;
constexpr int renameHeightPx = 192;
constexpr int titleStripPx = 20;
constexpr int penOverlapPx = 4;
constexpr float cornerSize = 6.0f;
constexpr int backgroundInsetPx = 2;
// In panel pixels: paint adds it after the image has been scaled.
const juce::Point<float> backgroundOffset { 280.0f, -10.0f };

const juce::Colour innerColour { 0xFFFFFFE0 };
const juce::Colour nameFieldColour { 0xFFFFFACD };

/** The kind box's "Phrase" and "Figure" items. */
constexpr const char* phraseKindName = "Phrase";
constexpr const char* figureKindName = "Figure";

/** The two menu items that explain drawing are followed by this hint. */
constexpr const char* drawHintTextId = "188";

struct ArticulationItem
{
    // The menu returns this id, so rows may be reordered freely but ids must keep their values.
    // Zero cannot be used, as the menu reports it when it is dismissed.
    int id;
    const char* name;
};

/** The articulation menu in display order; an item's status is its id - 1. */
constexpr ArticulationItem articulationItems[] {
    { 1, "Normal" }, { 2, "Accent" }, { 3, "Staccato" }, { 18, "Sustain" }, { 4, "Marcato" }, { 5, "Tremolo" },
    { 6, "Trill" }, { makerRules::legatoHintItem, "Legato :" }, { makerRules::tripletHintItem, "Triplet :[+ Shift] " },
    { 10, "Pizzicato" }, { 11, "Gliss in" }, { 12, "Gliss out" }, { 17, "Gliss to" }, { 13, "Crescendo" },
    { 14, "Decrescendo" }, { 15, "Crescendo-Decrescendo" }, { 16, "Decrescendo-Crescendo" }
};

// Ids run upwards from firstId without gaps, so with firstId n the third name gets n + 2.
// createPhrase saves these ids as tag ids, so inserting or reordering names changes which tag a
// choice stands for.
void fillBox (juce::ComboBox& box, const juce::StringArray& names, int firstId)
{
    box.addItemList (names, firstId);
}
} // namespace

//==============================================================================
makePhrasePanel::makePhrasePanel (PhraseCompent* phraseWindow, juce::Component* editor)
    : backgroundImage (config::utils::loadEmbeddedImage ("phraseImage2_png")),
      window (phraseWindow),
      store (phraseWindow != nullptr ? &phraseWindow->store : nullptr),
      tagNameDialog (dynamic_cast<config::Languge*> (editor)),
      quillImage (config::utils::loadEmbeddedImage ("quill_png"))
{
    lang = dynamic_cast<config::Languge*> (editor);

    // Integer division: a sheet 41 pixels wide gives two halves of 20, and the last column is
    // dropped.
    const int half = quillImage.getWidth() / 2;
    quillLeft = quillImage.getClippedImage ({ 0, 0, half, quillImage.getHeight() });
    quillRight = quillImage.getClippedImage ({ half, 0, half, quillImage.getHeight() });

    tagNameDialog.title = config::utils::interfaceText (lang, "189");

    // The sizes must be set here, because resized() feeds the create button's size into the layout
    // and afterwards only moves the two buttons.
    for (auto* button : { &createButton, &closeTextButton })
    {
        addAndMakeVisible (button);
        button->setSize (buttonWidthPx, buttonHeightPx);
    }

    createButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    closeTextButton.setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    createButton.setButtonText (config::utils::interfaceText (lang, "204"));
    closeTextButton.setButtonText (config::utils::interfaceText (lang, "110"));

    buildBoxes();

    userTags = std::make_unique<userTagPanel> (store, lang, &tagFilter, true);
    tagCreator = std::make_unique<createTagPanel> (store, lang);
    addAndMakeVisible (*userTags);
    addAndMakeVisible (*tagCreator);
    // The rename dialog and the pen are added hidden; toggleRenameDialog and movePen show them
    // when needed.
    addChildComponent (tagNameDialog);
    tagNameDialog.setSize (renameWidthPx, renameHeightPx);
    addChildComponent (penImage);
    penImage.setSize (quillLeft.getWidth(), quillLeft.getHeight());
    // The pen follows the mouse, so it must let mouse events through or it would take the drag
    // away from the pad beneath it.
    penImage.setInterceptsMouseClicks (false, false);

    // Comes last because it dereferences userTags and tagCreator, and so that filling the controls
    // above cannot run a handler on a half-built panel.
    bindChildren();
}

// The child panels go first, while tagFilter and the other members they may still reach exist.
makePhrasePanel::~makePhrasePanel()
{
    tagCreator.reset();
    userTags.reset();
    previewPad.reset();
}

void makePhrasePanel::buildBoxes()
{
    const auto green = juce::Colours::green;
    kindBox.addItem (phraseKindName, makerRules::phraseKindId);
    kindBox.addItem (figureKindName, makerRules::figureKindId);
    // setText selects the item with the same text. A text that matches none leaves the selected id
    // at 0, which selectedKindId() counts as a phrase.
    kindBox.setText (window != nullptr ? window->lastPhraseKind : phraseKindName, juce::dontSendNotification);
    kindBox.setColour (juce::ComboBox::backgroundColourId, green.darker (0.9f));

    for (auto* box : { &typeBox, &feelBox, &meterBox })
        addAndMakeVisible (box);

    addAndMakeVisible (kindBox);
    addAndMakeVisible (nameEditor);

    nameEditor.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::orange);
    nameEditor.setColour (juce::TextEditor::backgroundColourId, nameFieldColour);
    nameEditor.setText (window != nullptr ? window->lastPhraseName : juce::String(), false);

    // The type list follows the kind the window remembers, so a remembered figure type is
    // found among the figure types.
    fillTypeBox (selectedKindId(), juce::dontSendNotification);

    // Must follow the filling of the list: the text is matched against the items present, and
    // createPhrase later reads the selected id, not the text.
    if (window != nullptr)
        typeBox.setText (window->lastTypeName, juce::dontSendNotification);

    typeBox.setColour (juce::ComboBox::backgroundColourId, green.darker (0.7f));

    fillBox (feelBox, feelNames, makerRules::firstFeelId);
    // Without a window the boxes start at "16th" here and "4/4" below.
    feelBox.setText (window != nullptr ? window->lastFeelName : feelNames[2], juce::dontSendNotification);
    feelBox.setColour (juce::ComboBox::backgroundColourId, green.darker (0.5f));

    fillBox (meterBox, meterNames, makerRules::firstMeterId);
    meterBox.setText (window != nullptr ? window->lastMeterName : meterNames[0], juce::dontSendNotification);
    meterBox.setColour (juce::ComboBox::backgroundColourId, green.darker (0.3f));
}

void makePhrasePanel::bindChildren()
{
    kindBox.onChange = [this] { kindChanged(); };
    nameEditor.onTextChange = [this] { nameTyped(); };
    userTags->onRenameRequested = [this] (userTagPad* chip) { toggleRenameDialog (chip); };
    tagCreator->onCreated = [this] { tagCreated(); };
    tagCreator->onExists = [this] (juce::Component*, juce::String name) { tagExists (name); };
    tagCreator->onShowMessage = [this] (juce::Component* target, juce::String text) { showMessage (target, text); };
    tagNameDialog.onRename = [this] (juce::String newName) { renameTag (newName); };
    createButton.onClick = [this] { createPhrase(); };
    closeTextButton.onClick = [this] { closeWithChoices(); };
}

// Falls back to the phrase kind for anything but the figure item, including no selection, so
// callers get one of two valid ids.
int makePhrasePanel::selectedKindId() const
{
    return kindBox.getSelectedId() == makerRules::figureKindId ? makerRules::figureKindId : makerRules::phraseKindId;
}

// Swaps the type list for that of the given kind and selects its first name. The old items must be
// cleared first, or both lists would stand in the box together. The two kinds number their types
// from different first ids, so "Chromatic", at index 2 of the phrase types, gets firstPhraseTypeId
// + 2.
void makePhrasePanel::fillTypeBox (int kindId, juce::NotificationType notification)
{
    const bool figures = kindId == makerRules::figureKindId;
    const auto& names = figures ? figureTypeNames : phraseTypeNames;

    typeBox.clear (notification);
    fillBox (typeBox, names, figures ? makerRules::firstFigureTypeId : makerRules::firstPhraseTypeId);
    typeBox.setText (names[0], notification);
}

//==============================================================================
void makePhrasePanel::refrashPhrasePanel (juce::Array<MidiNote_Phrase*>& notes, PhraseModel row)
{
    // The previous pad is destroyed before anything else, so two pads are never children of the
    // panel at once.
    previewPad.reset();

    // An empty field keeps the name the row came with. Name and kind are settled before the pad is
    // built from the row; later edits reach it through nameTyped() and kindChanged().
    if (nameEditor.getText().isNotEmpty())
        row.phraseName = nameEditor.getText();

    row.modelID = selectedKindId() == makerRules::figureKindId ? sqliteManager::figureType : sqliteManager::phraseType;

    previewPad = std::make_unique<phrasePad2> (notes, &row, true, lang);
    addAndMakeVisible (*previewPad);

    previewPad->onDrawCursor = [this] (bool rightwards, bool hide, juce::Point<int> point) { movePen (rightwards, hide, point); };
    // The panel's callback is looked up at the time of the click, so the owner may bind or replace
    // it after the pad exists, or leave it unset.
    previewPad->onPhraseClicked = [this] (juce::Array<MidiNote_Phrase*> padNotes, bool insert, bool apply, int ex1)
    {
        if (onPhraseClicked)
            onPhraseClicked (padNotes, insert, apply, ex1);
    };

    // The panel's own size has not changed, so the layout must be run by hand to give the new pad
    // its bounds. The pen is then raised, since the pad was added above it.
    resized();
    penImage.toFront (false);
}

//==============================================================================
void makePhrasePanel::kindChanged()
{
    const int kindId = selectedKindId();
    // The earlier type is lost here, as its id belongs to the other kind: going from the phrase
    // type "Arpeggio" to figures selects "Basic Rhythms".
    fillTypeBox (kindId, juce::sendNotificationAsync);

    if (previewPad == nullptr)
        return;

    // The model must carry the new kind before the staff notes are rebuilt, so that the rebuild
    // can see it.
    previewPad->model->modelID = kindId == makerRules::figureKindId ? sqliteManager::figureType : sqliteManager::phraseType;
    previewPad->clearAndCreateStaffNote();
    previewPad->resized();
    previewPad->repaint();
}

void makePhrasePanel::nameTyped()
{
    if (previewPad == nullptr)
        return;

    previewPad->phraseName = nameEditor.getText();
    const int w = previewPad->getWidth();
    const int h = previewPad->getHeight();
    // Only the bottom strip is redrawn on each keystroke. A pad 300 pixels high repaints from y =
    // 280; one of 12 pixels repaints whole, since the strip is capped at the pad's height.
    const int strip = juce::jmin (h, titleStripPx);
    previewPad->repaint (0, h - strip, w, strip);
}

// Texts are stored so that buildBoxes() can match them against its items when the next panel is
// built. The name is trimmed here, whereas createPhrase passes it on as typed.
void makePhrasePanel::rememberChoices()
{
    if (window == nullptr)
        return;

    window->lastPhraseKind = kindBox.getText();
    window->lastTypeName = typeBox.getText();
    window->lastFeelName = feelBox.getText();
    window->lastMeterName = meterBox.getText();
    window->lastPhraseName = nameEditor.getText().trim();
}

void makePhrasePanel::closeWithChoices()
{
    rememberChoices();

    // The callback comes last, after the choices are stored, and no member is touched once it
    // returns.
    if (onClose)
        onClose();
}

// Without a window or a bound handler the message is dropped silently.
void makePhrasePanel::showMessage (juce::Component* target, const juce::String& text)
{
    if (window != nullptr && window->onShowMessage)
        window->onShowMessage (target, text);
}

//==============================================================================
void makePhrasePanel::createPhrase()
{
    // Done before the checks, so the choices are kept even when there is no pad or store and
    // nothing can be saved.
    rememberChoices();

    if (previewPad == nullptr || store == nullptr)
        return;

    makerRules::SaveRequest request;
    request.phraseText = phraseTextWriter::fromPhraseNotes (previewPad->notes);
    request.name = nameEditor.getText();
    request.namePrompt = config::utils::interfaceText (lang, "184");
    // Combo boxes reserve id 0 for "nothing selected"; taking one off the kind's item id gives the
    // model id that is stored.
    request.modelId = selectedKindId() - 1;
    request.typeTagId = typeBox.getSelectedId();
    request.feelTagId = feelBox.getSelectedId();
    request.meterTagId = meterBox.getSelectedId();
    request.ex1 = previewPad->model->ex1;

    for (const auto& chosen : userTags->getSelectedTags())
        request.userTagIds.add (chosen.id);

    // Starts negative, so the window is refreshed only if savePhrase writes a valid row id.
    int newId = -1;
    const char* textId = nullptr;

    // A new outcome needs its own case, or textId would still be null when the text is looked up.
    switch (makerRules::savePhrase (*store, request, newId))
    {
        case SaveOutcome::nameMissing:  textId = "184"; break;
        case SaveOutcome::nameTaken:    textId = "187"; break;
        case SaveOutcome::phraseExists: textId = "223"; break;
        case SaveOutcome::failed:       textId = "186"; break;
        case SaveOutcome::saved:        textId = "185"; break;
    }

    // The window's handler is outside code and might delete this panel while the message is shown,
    // so the weak reference is tested before any member is used again.
    const juce::WeakReference<makePhrasePanel> self (this);
    showMessage (&nameEditor, config::utils::interfaceText (lang, textId));

    if (self != nullptr && newId >= 0)
        refreshWindow();
}

void makePhrasePanel::refreshWindow()
{
    if (window == nullptr)
        return;

    // The data is reloaded first, because the pager's total is the sum of the phrase and figure
    // lists it fills: 12 phrases and 5 figures show 17.
    window->phrasePanel.updatePhraseData();
    window->phrasePanel.resized();
    reloadWindowUserTags (true);
    window->pager.setTotal (window->phrasePanel.phrases.size() + window->phrasePanel.figures.size());
    window->resized();
}

// Empties the window's tag bar and reads the user tags again; a bar without a store stays empty.
// The layout comes last, so that it works on the new list.
void makePhrasePanel::reloadWindowUserTags (bool markFilter)
{
    if (window == nullptr)
        return;

    auto& bar = window->userTagBar;
    bar.userTags.clear();

    if (bar.store != nullptr)
        bar.store->getTags (sqliteManager::userTag, bar.userTags);

    // The rebuilt chips are marked again from the window's filter once they stand.
    if (markFilter)
        bar.bindFilter (window->filterContext);

    bar.resized();
}

//==============================================================================
void makePhrasePanel::tagCreated()
{
    // The maker's chips and the window's bar hold separate tag lists, so a new tag has to be
    // loaded into both.
    userTags->reloadUserTags();
    reloadWindowUserTags (true);
}

// The message is anchored to the chip that already bears the name, so nothing is shown when no
// chip matches.
void makePhrasePanel::tagExists (const juce::String& name)
{
    for (auto* chip : userTags->pads)
        if (chip->tag.tagName == name)
            showMessage (chip, name + " " + config::utils::interfaceText (lang, "205"));
}

// A request while the dialog is open only closes it, even if it comes from another chip; a second
// request then opens it for that chip.
void makePhrasePanel::toggleRenameDialog (userTagPad* chip)
{
    if (tagNameDialog.isVisible())
    {
        tagNameDialog.setVisible (false);
        return;
    }

    tagNameDialog.pad = chip;
    tagNameDialog.setVisible (true);
    tagNameDialog.toFront (true);
}

void makePhrasePanel::renameTag (const juce::String& newName)
{
    if (newName.isEmpty())
    {
        showMessage (&tagNameDialog.nameEditor, config::utils::interfaceText (lang, "192"));
        return;
    }

    // The chip may have been deleted since the dialog was opened, in which case getComponent()
    // gives null and the rename is dropped.
    auto* chip = tagNameDialog.pad.getComponent();

    if (chip == nullptr || store == nullptr)
        return;

    if (store->hasTag (newName, sqliteManager::userTag))
    {
        showMessage (&tagNameDialog.nameEditor, config::utils::interfaceText (lang, "193"));
        return;
    }

    // The store is changed before the chip, so a failed rename leaves the old name on screen and
    // the dialog open for another try.
    if (! store->renameTag (chip->tag.id, newName))
        return;

    tagNameDialog.setVisible (false);
    chip->tag.tagName = newName;
    chip->repaint();

    // The maker's own chips keep their selection; the window's bar reads the new name.
    reloadWindowUserTags (false);
}

//==============================================================================
void makePhrasePanel::movePen (bool rightwards, bool hide, juce::Point<int> point)
{
    if (hide)
    {
        penImage.setTopLeftPosition (point);
        penImage.setVisible (false);
        return;
    }

    const auto& image = rightwards ? quillLeft : quillRight;
    // The pen's bottom edge stands on the point, and the pen trails the stroke. Going right with a
    // half 30 pixels wide and the point at x = 100, it spans 74 to 104, overlapping by 4; going
    // left it starts at 100.
    const int x = rightwards ? point.x - quillLeft.getWidth() + penOverlapPx : point.x;

    // Images compare by their shared pixel data, not pixel by pixel, so this is cheap on each
    // mouse move and the picture is swapped only when the direction turns.
    if (penImage.getImage() != image)
    {
        penImage.setImage (image);
        penImage.repaint();
    }

    penImage.setBounds (x, point.y - quillLeft.getHeight(), penImage.getWidth(), penImage.getHeight());
    penImage.setVisible (true);
    penImage.toFront (false);
}

//==============================================================================
void makePhrasePanel::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        getMenu();
}

void makePhrasePanel::getMenu()
{
    if (previewPad == nullptr || previewPad->selectedStaffNotes.isEmpty())
        return;

    const auto hint = config::utils::interfaceText (lang, drawHintTextId);
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook);

    for (const auto& item : articulationItems)
    {
        const bool isHint = item.id == makerRules::legatoHintItem || item.id == makerRules::tripletHintItem;
        menu.addItem (item.id, juce::String (item.name) + (isHint ? hint : juce::String()));
    }

    // The menu returns at once and answers later, when the panel may be gone; the safe pointer
    // then reads null. A result of 0 means the menu was dismissed.
    const juce::Component::SafePointer<makePhrasePanel> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options(), [self] (int result)
    {
        if (self != nullptr && result != 0)
            self->applyMenuItem (result);
    });
}

void makePhrasePanel::applyMenuItem (int menuItemId)
{
    // Checked again although getMenu() did so, because the pad or its selection can change while
    // the menu is open, and because this method is public. The two hint items only explain drawing
    // and change no note.
    if (previewPad == nullptr || previewPad->selectedStaffNotes.isEmpty()
        || menuItemId == makerRules::legatoHintItem || menuItemId == makerRules::tripletHintItem)
        return;

    auto& pad = *previewPad;

    // A changed end of a slur or a bracket would leave its other end dangling: the range
    // is released first.
    for (int i = 0; i < pad.selectedStaffNotes.size(); ++i)
    {
        const auto* staffNote = pad.selectedStaffNotes[i];

        if (staffNote == nullptr || staffNote->note == nullptr)
            continue;

        // Copied before the calls below, which may change the note's status while the kind of
        // range is still needed.
        const int status = staffNote->note->status;

        if (status == MidiNote_Phrase::Legato || status == MidiNote_Phrase::Triplet)
        {
            const int index = pad.notes.indexOf (staffNote->note);
            pad.removeCorrelativeLegato2 (index, status == MidiNote_Phrase::Legato);
            makerRules::releasePartner (pad.notes, index);
        }
    }

    // A second pass, run once the ranges are released. In a single pass, with both ends of a slur
    // selected, releasing the second end could undo the articulation just given to the first.
    juce::Array<MidiNote_Phrase*> selected;

    for (const auto* staffNote : pad.selectedStaffNotes)
        if (staffNote != nullptr)
            selected.add (staffNote->note);

    makerRules::applyArticulation (selected, menuItemId);
    pad.repaint();
}

//==============================================================================
void makePhrasePanel::paint (juce::Graphics& g)
{
    canDragComment::paint (g);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Kept at zero or above for a panel narrower than the two insets: 500 gives 496, while 3 gives
    // 0 instead of -1.
    const auto innerW = juce::jmax (w - 2.0f * backgroundInsetPx, 0.0f);
    const auto innerH = juce::jmax (h - 2.0f * backgroundInsetPx, 0.0f);

    g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, cornerSize);
    g.setColour (innerColour);
    // The smaller fill leaves a two-pixel rim of the window colour showing as a border.
    g.fillRoundedRectangle ((float) backgroundInsetPx, (float) backgroundInsetPx, innerW, innerH, cornerSize);

    if (backgroundImage.isValid())
    {
        // Scaling comes first, so the image takes the size of the inner area and the offset then
        // shifts it by exactly 280 right and 10 up; in the opposite order the offset would be
        // scaled too.
        const auto transform = juce::AffineTransform::scale (innerW / (float) backgroundImage.getWidth(),
                                                             innerH / (float) backgroundImage.getHeight())
                                   .translated (backgroundOffset);
        g.drawImageTransformed (backgroundImage, transform);
    }
}

// Relies on userTags and tagCreator existing. The constructor sets no size of its own; a setSize
// there before both are built would dereference null.
void makePhrasePanel::resized()
{
    const auto layout = makerRules::layOut (getWidth(), getHeight(), { createButton.getWidth(), createButton.getHeight() });

    closeButton.setBounds (layout.frameClose);
    kindBox.setBounds (layout.kindBox);
    typeBox.setBounds (layout.typeBox);
    feelBox.setBounds (layout.feelBox);
    meterBox.setBounds (layout.meterBox);

    if (previewPad != nullptr)
        previewPad->setBounds (layout.pad);

    userTags->setBounds (layout.userTags);
    tagCreator->setBounds (layout.tagCreator);
    createButton.setTopLeftPosition (layout.createButton);
    closeTextButton.setTopLeftPosition (layout.closeButton);
    nameEditor.setBounds (layout.nameEditor);
    tagNameDialog.setCentrePosition (getWidth() / 2, getHeight() / 2);
}
} // namespace ltPhrase
