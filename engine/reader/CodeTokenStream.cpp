#include "reader/CodeTokenStream.h"
#include "reader/CSharpLexer.h"
#include "reader/DelphiLexer.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace QuodraEngine::CodeReading {

// The lexer on a thread of its own, a few blocks of tokens ahead of the reader. Blocks
// go round: the lexer fills a free one, the reader takes the full ones in order and
// gives each back when it asks for the next, so that the tokens' room is used again.
class TokensAhead
{
public:
    explicit TokensAhead(CodeScanner &aScanner) : FScanner(aScanner)
    {
        for (std::size_t k = 0; k < FBlocks.size(); ++k)
            FFree.push_back(k);
        FThread = std::thread([this] { Lex(); });
    }

    ~TokensAhead()
    {
        {
            const std::lock_guard lock(FMutex);
            FStop = true;
        }
        FChanged.notify_all();
        FThread.join();
    }

    /// The next block's tokens and how many; none at the end of the text.
    CodeToken *Take(std::size_t &aMade)
    {
        std::unique_lock lock(FMutex);
        if (FTaken) {
            FFree.push_back(*FTaken);
            FTaken.reset();
            // A lexer waiting for free blocks is woken once half of them are.
            if (FFree.size() == FBlocks.size() / 2)
                FChanged.notify_all();
        }
        if (FFull.empty() && !FEnded) {
            // The lexer may be waiting for more free blocks than there are yet.
            FChanged.notify_all();
            FChanged.wait(lock, [this] { return !FFull.empty() || FEnded; });
        }
        if (FFull.empty()) {
            if (FFailure)
                std::rethrow_exception(FFailure);
            aMade = 0;
            return nullptr;
        }
        const std::size_t index = FFull.front();
        FFull.pop_front();
        FTaken = index;
        aMade = FBlocks[index].Made;
        return FBlocks[index].Tokens.data();
    }

private:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kTokensABlock = 1024;

    struct Block
    {
        std::vector<CodeToken> Tokens;
        std::size_t Made = 0;
    };

    CodeScanner &FScanner;
    std::array<Block, kBlocks> FBlocks;
    std::deque<std::size_t> FFree;
    std::deque<std::size_t> FFull;
    std::optional<std::size_t> FTaken; // the block the reader is in
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FStop = false;
    bool FEnded = false;
    std::exception_ptr FFailure;
    std::thread FThread;

    void Lex()
    {
        try {
            for (;;) {
                std::size_t index = 0;
                {
                    std::unique_lock lock(FMutex);
                    // Every free block is filled; with none left, the lexer sleeps until
                    // half of them are free again, or the reader has nothing to read.
                    if (FFree.empty()) {
                        FChanged.wait(lock, [this] {
                            return FStop || FFree.size() >= FBlocks.size() / 2 ||
                                   (FFull.empty() && !FFree.empty());
                        });
                    }
                    if (FStop)
                        return;
                    index = FFree.front();
                    FFree.pop_front();
                }
                Block &block = FBlocks[index];
                block.Made = FScanner.Fill(block.Tokens, kTokensABlock);
                const std::lock_guard lock(FMutex);
                if (block.Made == 0) {
                    FEnded = true;
                    FChanged.notify_all();
                    return;
                }
                FFull.push_back(index);
                if (FFull.size() == 1)
                    FChanged.notify_all();
            }
        } catch (...) {
            const std::lock_guard lock(FMutex);
            FFailure = std::current_exception();
            FEnded = true;
            FChanged.notify_all();
        }
    }
};

CodeTokenStream::CodeTokenStream(std::u16string_view aText, CodeLanguage aLanguage, Lexing aLexing)
    : FScanner(aLanguage == CodeLanguage::Delphi ? MakeDelphiScanner(aText) : MakeCSharpScanner(aText))
{
    // On a single core the two halves would only take turns.
    const bool ahead = aLexing == Lexing::Ahead || (aLexing == Lexing::BySize && aText.size() >= kAheadFrom &&
                                                    std::thread::hardware_concurrency() >= 2);
    if (!ahead)
        return;
    try {
        FAhead = std::make_unique<TokensAhead>(*FScanner);
    } catch (const std::system_error &) {
        // No thread to be had: the text is lexed as it is read.
    }
}

CodeTokenStream::~CodeTokenStream() = default;

bool CodeTokenStream::Refill()
{
    FAt = 0;
    if (FAhead) {
        FTokens = FAhead->Take(FMade);
        return FMade > 0;
    }
    if (!FScanner->Step()) {
        FMade = 0;
        return false;
    }
    FTokens = FScanner->Tokens().data();
    FMade = FScanner->Made();
    return true;
}

} // namespace QuodraEngine::CodeReading
