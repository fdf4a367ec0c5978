// Conversion throughput of the engine on generated SQL with about one block comment
// and one line comment every 100 bytes. `quodra-bench-engine --write-sql FILE BYTES`
// writes such a text instead, for measuring the command line's peak memory.

#include "TamoExecutable.h"
#include "TamoUtf8.h"
#include "engine/SqlManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string GeneratedSql(std::size_t aBytes)
{
    static const char *const kLines[] = {
        "SELECT c.id, c.name /* key */ FROM customers c -- all\n",
        "  WHERE c.city = 'Brno' /* filter */ AND c.active = 1 -- on\n",
        "  ORDER BY c.name /* sort */, c.id -- then by id\n",
    };
    std::string text;
    text.reserve(aBytes + 128);
    for (std::size_t i = 0; text.size() < aBytes; ++i)
        text += kLines[i % 3];
    return text;
}

struct TextReader
{
    std::u16string Text;
};

void Convert(benchmark::State &aState, TSmerKonverze aKind)
{
    TSqlManager engine(Tamo::ExecutableFolder() + "SQLkeywords.txt");
    engine.SetRozpoznavatSQL(true);
    TextReader reader;
    engine.SetClipboardText([&reader] { return reader.Text; });
    const std::size_t bytes = static_cast<std::size_t>(aState.range(0));
    if (aKind == skDelphi2SQL) {
        // Delphi code as the engine writes it from the same SQL.
        reader.Text = Tamo::Utf8ToUtf16(GeneratedSql(bytes));
        engine.Convert(skSQL2Language, u"");
        reader.Text = engine.CilDelphi().Text();
    } else {
        reader.Text = Tamo::Utf8ToUtf16(GeneratedSql(bytes));
    }
    for (auto _ : aState) {
        const TSmerKonverze done = engine.Convert(aKind == skDelphi2SQL ? skDelphi2SQL : skAuto, u"");
        benchmark::DoNotOptimize(done);
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations()) * aState.range(0));
}

void SqlToDelphiAndCSharp(benchmark::State &aState)
{
    Convert(aState, skSQL2Language);
}
void DelphiToSql(benchmark::State &aState)
{
    Convert(aState, skDelphi2SQL);
}

BENCHMARK(SqlToDelphiAndCSharp)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(DelphiToSql)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write-sql") == 0) {
        std::ofstream(argv[2], std::ios::binary) << GeneratedSql(std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
