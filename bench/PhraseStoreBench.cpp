#include <benchmark/benchmark.h>

#include "BaselineRatios.h"

#include "phrase/sqliteManager.h"

#include <juce_core/juce_core.h>

#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr int benchPhrases = 100000;
constexpr int benchItemsPerPhrase = 12;

// The phrase-list query exactly as the store runs it, with the kind written in.
constexpr const char* listQuery = "select id, phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                                  "Favorites, ex1, ex2, Hash, ex4 from Phrases where modelID = 0";

/** A temporary folder removed again when the program ends. */
struct BenchFolder
{
    BenchFolder() { folder.createDirectory(); }
    ~BenchFolder() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("korvanta_phrase_bench_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
};

/** A package of 100,000 phrases (four in five of kind 0), made once in a temporary
    folder from a fixed seed: realistic phrase texts of twelve notes, names and hashes. */
const juce::File& benchPackage()
{
    static const BenchFolder benchFolder;
    static const juce::File file = []
    {
        const auto package = benchFolder.folder.getChildFile ("bench.pfs");

        {
            ltPhrase::sqliteManager store;
            store.createPackage (package.getFullPathName(), "bench");
        }

        sqlite3* db = nullptr;
        sqlite3_open_v2 (package.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec (db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2 (db, "insert into Phrases(phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                                "Favorites, ex1, ex2, Hash, ex4) values (?, ?, ?, ?, ?, ?, 0, 960, 0, ?, '')",
                            -1, &insert, nullptr);
        juce::Random random (20261217);

        for (int i = 0; i < benchPhrases; ++i)
        {
            juce::StringArray items;
            int start = 0;

            for (int n = 0; n < benchItemsPerPhrase; ++n)
            {
                const int ticks = 120 * (1 + random.nextInt (8));
                items.add (juce::String (random.nextInt ({ -12, 13 })) + "," + juce::String (60 + random.nextInt (60)) + ","
                           + juce::String (ticks / 3840.0) + "," + juce::String (random.nextInt (18)) + ",0,"
                           + juce::String (start) + "," + juce::String (ticks));
                start += ticks;
            }

            const auto text = items.joinIntoString (";");
            const auto name = "Phrase " + juce::String (i) + " " + juce::String::toHexString (random.nextInt());
            const auto hash = ltPhrase::sqliteManager::phraseHash (text);
            sqlite3_bind_text (insert, 1, text.toRawUTF8(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text (insert, 2, name.toRawUTF8(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int (insert, 3, i % 5 == 4 ? 1 : 0);
            sqlite3_bind_int (insert, 4, 1 + random.nextInt (7));
            sqlite3_bind_int (insert, 5, 15 + random.nextInt (4));
            sqlite3_bind_int (insert, 6, 19 + random.nextInt (5));
            sqlite3_bind_text (insert, 7, hash.toRawUTF8(), -1, SQLITE_TRANSIENT);
            sqlite3_step (insert);
            sqlite3_reset (insert);
        }

        sqlite3_finalize (insert);
        sqlite3_exec (db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close (db);
        return package;
    }();

    return file;
}

double secondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

/** The sqlite3 command-line program running the same select, its output sent to
    /dev/null. Returns false when the program could not be run. */
bool runCommandLineQuery (const juce::File& package)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const auto path = package.getFullPathName().toStdString();
    std::string program ("sqlite3"), query (listQuery);
    char* argv[] { program.data(), const_cast<char*> (path.c_str()), query.data(), nullptr };

    pid_t child = 0;
    const int spawned = posix_spawnp (&child, "sqlite3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy (&actions);

    int status = 0;
    return spawned == 0 && waitpid (child, &status, 0) == child && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

constexpr int benchIterations = 15;

const int baselineRegistered = bench::registerBaseline ("BM_PhraseStore_", "BM_PhraseStore_CommandLineBaseline/iterations:"
                                                                                + std::to_string (benchIterations));

/** Seconds of one run of the sqlite3 program on the package; negative, with the benchmark
    skipped, when it could not run. */
double timeCommandLineQuery (benchmark::State& state, const juce::File& package)
{
    const auto start = std::chrono::steady_clock::now();

    if (! runCommandLineQuery (package))
    {
        state.SkipWithError ("the sqlite3 program could not run");
        return -1.0;
    }

    return secondsSince (start);
}

/** Baseline: the sqlite3 command-line program running the same select on the package,
    timed as the iteration. */
void BM_PhraseStore_CommandLineBaseline (benchmark::State& state)
{
    const auto& package = benchPackage();

    for (auto _ : state)
    {
        const auto seconds = timeCommandLineQuery (state, package);

        if (seconds < 0.0)
            return;

        state.SetIterationTime (seconds);
    }
}

/** getPhrases for kind 0 on the open package (80,000 rows), timed as the iteration; the
    sqlite3 program runs the same select in each iteration, and "ratio" is the median of
    the store's times over the median of the program's (the closing table gives the same
    ratio from the medians of the repetitions of both benchmarks). */
void BM_PhraseStore_GetPhrases (benchmark::State& state)
{
    const auto& package = benchPackage();
    ltPhrase::sqliteManager store;

    if (! store.openPackage (package.getFullPathName(), "bench"))
    {
        state.SkipWithError ("the benchmark package did not open");
        return;
    }

    std::vector<double> storeTimes, programTimes;
    int rows = 0;

    for (auto _ : state)
    {
        const auto programSeconds = timeCommandLineQuery (state, package);

        if (programSeconds < 0.0)
            return;

        programTimes.push_back (programSeconds);

        juce::OwnedArray<ltPhrase::PhraseModel> phrases;
        const auto start = std::chrono::steady_clock::now();
        store.getPhrases (ltPhrase::sqliteManager::phraseType, phrases);
        const auto elapsed = secondsSince (start);
        benchmark::DoNotOptimize (phrases.getRawDataPointer());
        rows = phrases.size();
        storeTimes.push_back (elapsed);
        state.SetIterationTime (elapsed);
    }

    state.SetItemsProcessed (state.iterations() * rows);
    state.counters["rows"] = rows;
    state.counters["programMs"] = bench::median (programTimes) * 1000.0;
    state.counters["ratio"] = bench::median (programTimes) > 0.0 ? bench::median (storeTimes) / bench::median (programTimes) : 0.0;
}
} // namespace

BENCHMARK (BM_PhraseStore_CommandLineBaseline)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (benchIterations);
BENCHMARK (BM_PhraseStore_GetPhrases)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (benchIterations);
