#pragma once

#include <juce_core/juce_core.h>

#include <sqlite3.h>

#include <vector>

/**
    A second, independent way into a phrase package file: plain SQLite calls, each on its
    own connection, so that what the store wrote is checked without trusting the store.
*/
namespace packageQueries
{
/** Every row of `sql` run on its own connection, each column as text ("NULL" for NULL). */
inline std::vector<juce::StringArray> rows (const juce::File& file, const juce::String& sql)
{
    std::vector<juce::StringArray> result;
    sqlite3* connection = nullptr;

    if (sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;

        if (sqlite3_prepare_v2 (connection, sql.toRawUTF8(), -1, &statement, nullptr) == SQLITE_OK)
        {
            while (sqlite3_step (statement) == SQLITE_ROW)
            {
                juce::StringArray row;

                for (int column = 0; column < sqlite3_column_count (statement); ++column)
                {
                    const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (statement, column));
                    row.add (text == nullptr ? juce::String ("NULL") : juce::String::fromUTF8 (text));
                }

                result.push_back (row);
            }
        }

        sqlite3_finalize (statement);
    }

    sqlite3_close (connection);
    return result;
}

/** The first column of the first row of `sql` as text; "<none>" when there is no row. */
inline juce::String single (const juce::File& file, const juce::String& sql)
{
    const auto found = rows (file, sql);
    return found.empty() || found.front().isEmpty() ? juce::String ("<none>") : found.front()[0];
}

/** Runs statements on their own read-write connection; true when all succeeded. */
inline bool exec (const juce::File& file, const juce::String& sql)
{
    sqlite3* connection = nullptr;
    bool ok = sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &connection,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec (connection, sql.toRawUTF8(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close (connection);
    return ok;
}

/** The number the first row of `sql` starts with (a count); -1 when there is no row. */
inline int number (const juce::File& file, const juce::String& sql)
{
    const auto found = rows (file, sql);
    return found.empty() || found.front().isEmpty() ? -1 : found.front()[0].getIntValue();
}
} // namespace packageQueries
