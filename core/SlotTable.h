#pragma once

#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

/**
    The handlers bound in one callback record, kept sparse.

    A record has 191 slots and a component binds a handful of them, so the record keeps
    one pointer to a table of the bound ones, sorted by slot index, instead of a
    std::function per slot. Each entry holds its handler in place, as the std::function of
    the slot's own signature, so a bound slot costs one entry and no allocation of its own.
*/
class SlotTable final
{
public:
    SlotTable() = default;

    /** A deep copy: the copy's handlers are copies of these. */
    SlotTable (const SlotTable& other) = default;

    /** The handler of the slot at `index`, or null when the slot is empty. Signature is
        the slot's own: the one it was bound with. */
    template <typename Signature>
    const std::function<Signature>* find (int index) const noexcept
    {
        const auto* entry = findEntry (index);
        return entry != nullptr ? std::launder (reinterpret_cast<const std::function<Signature>*> (entry->storage)) : nullptr;
    }

    /** Binds the slot at `index` to `handler`; an empty handler empties the slot. */
    template <typename Signature>
    void set (int index, std::function<Signature> handler)
    {
        if (! handler)
        {
            erase (index);
            return;
        }

        Entry entry (index, &opsFor<Signature>());
        new (entry.storage) std::function<Signature> (std::move (handler));
        insert (std::move (entry));
    }

    /** True when no slot is bound. */
    bool isEmpty() const noexcept { return entries.empty(); }

private:
    /** Copies, moves and destroys the std::function held in an entry's storage. */
    struct Ops
    {
        void (*copy) (void* to, const void* from);
        void (*move) (void* to, void* from) noexcept;
        void (*destroy) (void* at) noexcept;
    };

    // Every std::function has the same size and alignment, whatever its signature.
    using Storage = std::function<void()>;

    struct Entry
    {
        Entry (int i, const Ops* o) noexcept : index (i), ops (o) {}
        Entry (const Entry& other) : index (other.index), ops (other.ops) { ops->copy (storage, other.storage); }
        Entry (Entry&& other) noexcept : index (other.index), ops (other.ops) { ops->move (storage, other.storage); }
        Entry& operator= (Entry&& other) noexcept
        {
            if (&other != this)
            {
                ops->destroy (storage);
                index = other.index;
                ops = other.ops;
                ops->move (storage, other.storage);
            }

            return *this;
        }
        Entry& operator= (const Entry&) = delete;
        ~Entry() { ops->destroy (storage); }

        int index;
        const Ops* ops;
        alignas (Storage) unsigned char storage[sizeof (Storage)];
    };

    template <typename Signature>
    static const Ops& opsFor() noexcept
    {
        using Function = std::function<Signature>;
        static_assert (sizeof (Function) == sizeof (Storage) && alignof (Function) == alignof (Storage));

        static const Ops ops {
            [] (void* to, const void* from) { new (to) Function (*std::launder (static_cast<const Function*> (from))); },
            [] (void* to, void* from) noexcept
            {
                auto* source = std::launder (static_cast<Function*> (from));
                new (to) Function (std::move (*source));
            },
            [] (void* at) noexcept { std::launder (static_cast<Function*> (at))->~Function(); }
        };

        return ops;
    }

    const Entry* findEntry (int index) const noexcept;
    void insert (Entry&& entry);
    void erase (int index);

    std::vector<Entry> entries;

    SlotTable& operator= (const SlotTable&) = delete;
};
