#include "core/stickerManager.h"

stickerManager::~stickerManager()
{
    // OwnedArray removes each note from the list before deleting it, newest first, so a
    // note's destructor never sees itself still listed.
    notes.clear (true);
}
