// A phrase package file a user imports or drops: the bytes become a package file, which is
// validated and opened as the phrase window opens it; then the window's queries run (tags
// of every kind, phrases and figures, user-tag links, the name and hash lookups, a
// favourite toggle) and every phrase's text is read as the pads read it.
#include "tests/fuzz/FuzzSupport.h"

#include "core/Utf8Text.h"
#include "phrase/PhraseModel.h"
#include "phrase/PhraseTextReader.h"
#include "phrase/PhraseUserTagModel.h"
#include "phrase/sqliteManager.h"
#include "phrase/tag.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    using ltPhrase::sqliteManager;

    const auto file = fuzz::scratchFolder().getChildFile ("package.pfs");
    file.getSiblingFile ("package.pfs-journal").deleteFile();

    if (! file.replaceWithData (data, size))
        return 0;

    if (! sqliteManager::isPackageFile (file))
        return 0;

    sqliteManager store;

    if (! store.openPackage (file.getFullPathName(), "fuzz"))
        return 0;

    for (const auto kind : { sqliteManager::phraseType, sqliteManager::figureType, sqliteManager::feel,
                             sqliteManager::meter, sqliteManager::userTag })
    {
        juce::OwnedArray<ltPhrase::tag> tags;
        store.getTags (kind, tags);

        for (auto* t : tags)
            store.hasTag (t->tagName, kind);
    }

    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (sqliteManager::phraseType, phrases);
    store.getPhrases (sqliteManager::figureType, phrases);

    for (auto* phrase : phrases)
    {
        juce::OwnedArray<ltPhrase::MidiNote_Phrase> notes;
        notes.addArray (ltPhrase::PhraseTextReader::read (phrase->phease));
        store.countPhrasesNamed (phrase->phraseName, phrase->modelID);
        store.findStringInTable ("Phrases", "Hash", phrase->Hash);
    }

    juce::OwnedArray<ltPhrase::PhraseUserTagModel> links;
    store.getPhraseUserTags (links);
    store.dbIsFactor();

    if (! phrases.isEmpty())
        store.toggleFavorite (phrases.getFirst()->id);

    return 0;
}
