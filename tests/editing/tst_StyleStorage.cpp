// The editor's style bytes live in a gap buffer on zeroed storage that skips writing zeros to
// elements never written since allocation. These tests drive it through random edits next to an
// ordinary gap buffer: any stale byte that slipped through the skip would show up as a wrong
// colour in the editor, and shows up here as a difference.
#define PLATFORM_ASSERT(c) ((void)0)
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "SplitVector.h"

#include <QRandomGenerator>
#include <QtTest>

using Scintilla::SplitVector;
using Scintilla::ZeroedAllocator;

class tst_StyleStorage : public QObject
{
    Q_OBJECT

    using Zeroed = SplitVector<char, ZeroedAllocator<char>>;
    using Plain = SplitVector<char>;

    static std::vector<char> contents(const Zeroed &v)
    {
        std::vector<char> out(size_t(v.Length()));
        v.GetRange(out.data(), 0, v.Length());
        return out;
    }
    static std::vector<char> contents(const Plain &v)
    {
        std::vector<char> out(size_t(v.Length()));
        v.GetRange(out.data(), 0, v.Length());
        return out;
    }

private slots:
    // What a document goes through: a load appended in chunks with zero styles, lexing that
    // writes styles, typing and deleting here and there (the gap moves and leaves stale bytes
    // behind it), growth beyond the capacity, and a clear-all followed by a new load.
    void matchesAPlainBufferThroughRandomEdits_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void matchesAPlainBufferThroughRandomEdits()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        Zeroed z;
        Plain p;
        z.ReAllocate(5000);
        p.ReAllocate(5000);
        for (int step = 0; step < 3000; ++step) {
            const ptrdiff_t length = p.Length();
            const ptrdiff_t at = ptrdiff_t(rng.bounded(int(length + 1)));
            const ptrdiff_t n = 1 + ptrdiff_t(rng.bounded(300));
            const char value = char(rng.bounded(4) == 0 ? 0 : 1 + rng.bounded(30));
            switch (rng.bounded(8)) {
            case 0: // load or typing: new text gets style 0
            case 1:
                z.InsertValue(at, n, 0);
                p.InsertValue(at, n, 0);
                break;
            case 2: // lexing
            case 3:
                for (ptrdiff_t i = at; i < std::min(length, at + n); ++i) {
                    z.SetValueAt(i, value);
                    p.SetValueAt(i, value);
                }
                break;
            case 4: {
                const ptrdiff_t count = std::min(n, length - at);
                z.DeleteRange(at, count);
                p.DeleteRange(at, count);
                break;
            }
            case 5:
                z.InsertValue(at, n, value);
                p.InsertValue(at, n, value);
                break;
            case 6: {
                std::vector<char> bytes(size_t(n), value);
                z.InsertFromArray(at, bytes.data(), 0, n);
                p.InsertFromArray(at, bytes.data(), 0, n);
                break;
            }
            case 7:
                if (rng.bounded(20) == 0) {
                    z.DeleteAll();
                    p.DeleteAll();
                } else {
                    z.ReAllocate(length + n * 50);
                    p.ReAllocate(length + n * 50);
                }
                break;
            }
            QCOMPARE(z.Length(), p.Length());
            if (step % 50 == 0 || step == 2999)
                QVERIFY(contents(z) == contents(p));
        }
    }

    // A deleted run leaves its bytes in the gap; zeros inserted over them must read back as zeros.
    void zerosInsertedOverDeletedStylesReadAsZeros()
    {
        Zeroed z;
        z.ReAllocate(100);
        z.InsertValue(0, 60, 7);
        z.DeleteRange(20, 40);
        z.InsertValue(20, 40, 0);
        const std::vector<char> got = contents(z);
        QCOMPARE(std::count(got.begin(), got.begin() + 20, 7), 20L);
        QCOMPARE(std::count(got.begin() + 20, got.end(), 0), 40L);
    }
};

QTEST_APPLESS_MAIN(tst_StyleStorage)
#include "tst_StyleStorage.moc"
