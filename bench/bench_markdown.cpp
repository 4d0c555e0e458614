// Markdown of chat messages: parsing and splitting into blocks, per message, over a set of
// realistic agent replies (paragraphs, lists, a code block, a table, links, quotes). Prints the
// median and the 95th percentile per message, and the time of the largest texts the converter
// accepts.
#include "markdownconverter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{

// Each of the eight messages is converted this many times, giving 16,000 timed samples for the
// median and the 95th percentile.
constexpr int kRounds = 2000;

// Eight replies, each leaning on different constructs: bold and inline code, a numbered list with
// links and a quote, a fenced code block, an aligned table, task lists with strikethrough, an
// emoji with a bullet list, headings with quotes, and two fenced blocks in a row.
QStringList realisticMessages()
{
    return {
        QStringLiteral(
            "Here is the **weekly report** for your portfolio.\n\n"
            "- Total value: **$12,430.55** (+3.2 %)\n- Best performer: `ETH` (+8.1 %)\n"
            "- Worst performer: `DOGE` (-4.7 %)\n\nSee the [full dashboard](https://example.org/d) "
            "for details, or reply with *details* to get the breakdown."),
        QStringLiteral("## Summary\n\nI checked **24** sources and found three relevant articles:\n\n"
                       "1. [Rates hold steady](https://news.example.org/a/1) — the central bank kept rates.\n"
                       "2. [Chip exports rise](https://news.example.org/a/2) — up 12 % year on year.\n"
                       "3. [New climate deal](https://news.example.org/a/3) — signed by 40 countries.\n\n"
                       "> Note: two sources were behind a paywall and were skipped.\n\n"
                       "Reply *more* for the next batch."),
        QStringLiteral("The script failed with this error:\n\n```python\nTraceback (most recent call last):\n"
                       "  File \"agent.py\", line 42, in <module>\n    main()\n"
                       "  File \"agent.py\", line 38, in main\n    data = fetch(url)\n"
                       "ValueError: invalid literal for int() with base 10: 'n/a'\n```\n\n"
                       "I will retry in **5 minutes**. You can change the interval in the settings."),
        QStringLiteral("| Coin | Price | 24 h | Volume |\n|:-----|------:|-----:|-------:|\n"
                       "| BTC | 67,120 | +1.2 % | 31.2 B |\n| ETH | 3,410 | +2.8 % | 14.9 B |\n"
                       "| SOL | 151.3 | -0.4 % | 2.7 B |\n| ADA | 0.45 | +0.9 % | 0.4 B |\n"
                       "| DOT | 6.92 | -1.1 % | 0.2 B |\n\nPrices from www.example.org at 09:00 UTC."),
        QStringLiteral("Tasks for today:\n\n- [x] Collect the invoices\n- [x] Match them with the payments\n"
                       "- [ ] Send the reminders\n- [ ] File the ~~old~~ archived ones\n\n"
                       "Questions? Write to support@example.org."),
        QStringLiteral(
            "Good morning! ☀️\nThe weather in **Berlin** today: 18 °C, light rain after 15:00.\n"
            "Take an umbrella.\n\nYour calendar:\n\n* 10:00 — Stand-up\n* 13:30 — Lunch with Ada\n"
            "* 16:00 — Review of the *Q3 plan*\n\nHave a nice day."),
        QStringLiteral(
            "### Translation\n\n**Original** (de):\n\n> Die Lieferung verzögert sich um zwei Tage.\n\n"
            "**English**:\n\n> The delivery is delayed by two days.\n\n"
            "Shall I reply to the sender? Press a button below."),
        QStringLiteral(
            "Here is the configuration I used:\n\n```json\n{\n  \"interval\": 300,\n"
            "  \"sources\": [\"rss\", \"api\"],\n  \"notify\": true\n}\n```\n\nAnd the command:\n\n"
            "```bash\npython3 agent.py --config config.json --verbose\n```\n\n"
            "It finished in `2.3 s` without warnings."),
    };
}

// CPU time spent by the calling thread alone, read from the POSIX per-thread clock, so time the
// thread waits while other work holds the processor is left out; seconds and nanoseconds become
// one count, e.g. 2 s and 500 ns give 2,000,000,500.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(size_t(fraction * double(values.size() - 1)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList messages = realisticMessages();
    std::vector<double> perMessageMs;
    // Room for all samples up front, so the vector never reallocates between two timings.
    perMessageMs.reserve(size_t(kRounds) * size_t(messages.size()));
    // Summing the block counts and printing the total makes use of each conversion's result.
    qsizetype blocks = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &message : messages) {
            QElapsedTimer timer;
            timer.start();
            // The timer spans only the conversion and the size() call; the colour is the one
            // argument the large texts below leave out.
            blocks += MarkdownConverter::convert(message, QColor(0x1e, 0x6f, 0xff)).size();
            perMessageMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("realistic messages: %zu conversions, %lld blocks\n", perMessageMs.size(), qint64(blocks));
    std::printf("parse + block split per message: median %.4f ms, p95 %.4f ms (target median <= 0.2)\n",
                percentile(perMessageMs, 0.5), percentile(perMessageMs, 0.95));

    // The paragraph is 50 characters, so 20,000 copies make 1,000,000; the list is 10,000 "- "
    // markers before one "x" (20,001 characters), each marker opening a list inside the one
    // before; the table has a header row, a delimiter row and one data row of 1,000 cells each,
    // 2,002 characters per row.
    const QList<QPair<const char *, QString>> large{
        {"1 MB of paragraphs",
         QStringLiteral("Some **bold** text with a [link](https://e.org).\n\n").repeated(20000)},
        {"10,000 nested lists", QStringLiteral("- ").repeated(10000) + QStringLiteral("x")},
        {"1,000-column table", QStringLiteral("|c").repeated(1000) + QStringLiteral("|\n") +
                                   QStringLiteral("|-").repeated(1000) + QStringLiteral("|\n") +
                                   QStringLiteral("|v").repeated(1000) + QStringLiteral("|\n")},
    };
    // Wall time and the thread's own CPU time (the machine may be shared).
    for (const auto &[name, text] : large) {
        QElapsedTimer timer;
        timer.start();
        // CPU time is read after the wall timer starts and again inside the printf arguments, so
        // both spans cover the same conversion.
        const qint64 cpuBefore = threadCpuNs();
        const auto converted = MarkdownConverter::convert(text);
        std::printf("%-22s %.2f ms (CPU %.2f ms), %lld blocks\n", name, double(timer.nsecsElapsed()) / 1e6,
                    double(threadCpuNs() - cpuBefore) / 1e6, qint64(converted.size()));
    }
    return 0;
}
