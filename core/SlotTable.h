#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

/**
    The handlers bound in one callback record, kept sparse.

    A record has 191 slots and a component binds a handful of them, so the record keeps
    one pointer to a table of the bound ones, sorted by slot index, instead of a
    std::function per slot. Each entry holds its handler as the std::function of the
    slot's own signature.
*/
class SlotTable final
{
public:
    /** One bound handler, of a signature the slot knows. */
    struct Handler
    {
        virtual ~Handler() = default;
        virtual std::unique_ptr<Handler> clone() const = 0;
    };

    template <typename Signature>
    struct TypedHandler final : Handler
    {
        explicit TypedHandler (std::function<Signature> f) : function (std::move (f)) {}
        std::unique_ptr<Handler> clone() const override { return std::make_unique<TypedHandler> (function); }
        std::function<Signature> function;
    };

    SlotTable() = default;

    /** A deep copy: the copy's handlers are copies of these. */
    SlotTable (const SlotTable& other);

    /** The handler of the slot at `index`, or null when the slot is empty. */
    Handler* find (int index) const noexcept;

    /** Binds the slot at `index` to `handler`; a null handler empties it. */
    void set (int index, std::unique_ptr<Handler> handler);

    /** True when no slot is bound. */
    bool isEmpty() const noexcept { return entries.empty(); }

private:
    std::vector<std::pair<int, std::unique_ptr<Handler>>> entries;

    SlotTable& operator= (const SlotTable&) = delete;
};
