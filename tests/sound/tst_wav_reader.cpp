// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WAVE reader on files made byte by byte: both layouts the game ships, the liberties real files
// take, and every kind of broken file, each of which must give its own error.

#include "sound/wav_reader.h"

#include <QTest>

#include <set>

using namespace gorlo;

using gorlo::sound::readWav;
using gorlo::sound::WavError;
using gorlo::sound::WavResult;

// Checks the WAVE reader on files assembled in memory. Small helpers turn numbers into
// little-endian bytes, wrap payloads in chunks and wrap chunks in a RIFF form; the tests pass the
// result through read() and compare the sound or the error. The samples in a result point into the
// file's own bytes, so the QByteArray must outlive the result. The declaration here lets the error
// type be a column of a data table.
Q_DECLARE_METATYPE(WavError)

namespace {

// Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
QByteArray le16(quint16 v) {
    QByteArray b;
    b.append(char(v & 0xff)).append(char(v >> 8));
    return b;
}
// The low half goes first, so 0x00010002 becomes 02 00 01 00.
QByteArray le32(quint32 v) {
    return le16(quint16(v & 0xffff)) + le16(quint16(v >> 16));
}

// A chunk as RIFF wants it, pad byte included.
QByteArray chunk(const QByteArray& id, const QByteArray& payload) {
    // The size field counts the payload alone, not the header or the pad byte: "abc" is stored
    // with size 3 but takes 8 + 3 + 1 = 12 bytes.
    QByteArray c = id + le32(quint32(payload.size())) + payload;
    if (payload.size() % 2 != 0)
        c += '\0';
    return c;
}

// A chunk header that claims `size` bytes whatever follows.
QByteArray chunkClaiming(const QByteArray& id, quint32 size, const QByteArray& payload) {
    // No pad byte is added and the claim is not compared with the payload, so a row can state a
    // size that is too large or leave an odd chunk unpadded.
    return id + le32(size) + payload;
}

// The defaults describe valid 16-bit stereo PCM. Rows fill the fields by position, as in {1, 2,
// 44100, 24}, so reordering them would silently change what those rows test. The two deltas are
// added to otherwise correct values, to make just that header field wrong.
struct Fmt {
    quint16 tag = 1;
    quint16 channels = 2;
    quint32 rate = 44100;
    quint16 bits = 16;
    int blockAlignDelta = 0;
    int byteRateDelta = 0;
};

QByteArray fmtPayload(const Fmt& f) {
    // With the defaults, 2 channels * 2 bytes gives 4 bytes a frame, and the byte rate below is
    // 44100 * 4 = 176400.
    const quint16 align = quint16(f.channels * (f.bits / 8) + f.blockAlignDelta);
    // The byte rate uses the block align after its delta, so a wrong align of 6 comes with a
    // matching 264600 and the align alone is at fault.
    return le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(quint32(f.rate * align + f.byteRateDelta)) +
           le16(align) + le16(f.bits);
}

QByteArray riff(const QByteArray& body) {
    // The RIFF size leaves out its own 8-byte header but counts the 4 bytes of "WAVE". For
    // shortLayout() the chunks take 44 bytes, the size is 48 and the file is 56 bytes long.
    return "RIFF" + le32(quint32(4 + body.size())) + "WAVE" + body;
}

// Three stereo 16-bit frames.
const QByteArray threeFrames = QByteArray("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00", 12);

QByteArray shortLayout() {
    return riff(chunk("fmt ", fmtPayload({})) + chunk("data", threeFrames));
}

// The le16(0) is the field that gives the length of the format's extra bytes, here none, and makes
// the format 18 bytes. INAM, LIST's only inner chunk, as well as DISP and cart have odd payloads,
// so padding is met inside a chunk, between chunks and at the end of the file.
QByteArray longLayout() {
    return riff(chunk("fmt ", fmtPayload({}) + le16(0)) + chunk("data", threeFrames) +
                chunk("LIST", "INFO" + chunk("INAM", "sonok")) + chunk("DISP", le32(1) + "x") +
                chunk("bext", QByteArray(602, 'b')) + chunk("cart", QByteArray(2049, 'c')));
}

WavResult read(const QByteArray& file) {
    return readWav(
        std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())));
}

QByteArray samplesOf(const WavResult& r) {
    // Copies the bytes, so that they can be compared with a QByteArray by value.
    return QByteArray(reinterpret_cast<const char*>(r.sound.samples.data()),
                      qsizetype(r.sound.samples.size()));
}

QStringList chunkNames(const WavResult& r) {
    QStringList names;
    for (const auto& c : r.sound.chunks)
        names << QString::fromLatin1(c.id.data(), 4);
    return names;
}

} // namespace

class WavReaderTest : public QObject {
    Q_OBJECT

  private slots:
    // The rows differ only in how the chunks are laid out; each must yield the same three frames,
    // and the chunk list must follow the order in the file.
    void readsFormatAndSamples_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("chunks");

        const QStringList plain{"fmt ", "data"};
        QTest::newRow("16-byte format, data, nothing else") << shortLayout() << plain;
        QTest::newRow("18-byte format, data, then four metadata chunks")
            << longLayout() << QStringList{"fmt ", "data", "LIST", "DISP", "bext", "cart"};
        QTest::newRow("data before the format")
            << riff(chunk("data", threeFrames) + chunk("fmt ", fmtPayload({})))
            << QStringList{"data", "fmt "};
        // 16 bytes of format, 2 for the extra length and 22 extra bytes make the 40.
        QTest::newRow("a 40-byte format, the extra bytes ignored")
            << riff(chunk("fmt ", fmtPayload({}) + le16(22) + QByteArray(22, '\x7f')) +
                    chunk("data", threeFrames))
            << plain;
        // A reader that forgot the pad byte would look for the next chunk one byte early and miss
        // "data".
        QTest::newRow("an odd-sized chunk and its pad byte before the data")
            << riff(chunk("fmt ", fmtPayload({})) + chunk("junk", "abc") + chunk("data", threeFrames))
            << QStringList{"fmt ", "junk", "data"};
        QTest::newRow("an odd-sized last chunk without its pad byte")
            << riff(chunk("fmt ", fmtPayload({})) + chunk("data", threeFrames) +
                    chunkClaiming("note", 3, "abc"))
            << QStringList{"fmt ", "data", "note"};
        // The extra text is added outside riff(), so the RIFF size does not count it.
        QTest::newRow("bytes after the RIFF form are not read")
            << riff(chunk("fmt ", fmtPayload({})) + chunk("data", threeFrames)) + "trailing garbage" << plain;
        // 13 bytes at 4 a frame make 3 frames with 1 byte over.
        QTest::newRow("a partial frame at the end of the data is left out")
            << riff(chunk("fmt ", fmtPayload({})) + chunk("data", threeFrames + "\x07")) << plain;
    }
    void readsFormatAndSamples() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, chunks);
        const WavResult r = read(file);
        QVERIFY2(r.ok(), gorlo::sound::describe(r.error).data());
        QCOMPARE(r.sound.format.formatTag, 1);
        QCOMPARE(r.sound.format.channels, 2);
        QCOMPARE(r.sound.format.sampleRate, 44100u);
        QCOMPARE(r.sound.format.bitsPerSample, 16);
        QCOMPARE(r.sound.frames, 3u);
        QCOMPARE(samplesOf(r), threeFrames);
        QCOMPARE(chunkNames(r), chunks);
    }

    void readsTheSmallMonoFormat() {
        const QByteArray bytes("\x80\x90\xa0\x70\x60", 5);
        // One 8-bit channel makes a frame of one byte, so 5 bytes are 5 frames. The pad byte after
        // the odd payload must not turn up as a sixth.
        const QByteArray file = riff(chunk("fmt ", fmtPayload({1, 1, 11025, 8})) + chunk("data", bytes));
        const WavResult r = read(file);
        QVERIFY(r.ok());
        QCOMPARE(r.sound.format.channels, 1);
        QCOMPARE(r.sound.format.sampleRate, 11025u);
        QCOMPARE(r.sound.format.bitsPerSample, 8);
        QCOMPARE(r.sound.frames, 5u);
        QCOMPARE(samplesOf(r), bytes);
    }

    // Where a file has several faults, the expected error also fixes which check comes first: a
    // form with no chunks lacks both format and data, and must report the missing format.
    void rejectsBrokenFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<WavError>("error");

        const QByteArray fmt = chunk("fmt ", fmtPayload({}));
        const QByteArray data = chunk("data", threeFrames);
        auto withFmt = [&](const Fmt& f) { return riff(chunk("fmt ", fmtPayload(f)) + data); };

        QTest::newRow("empty") << QByteArray() << WavError::NotRiff;
        QTest::newRow("shorter than a RIFF header") << QByteArray("RIFF\x04\x00") << WavError::NotRiff;
        QTest::newRow("big-endian RIFX") << "RIFX" + shortLayout().mid(4) << WavError::NotRiff;
        QTest::newRow("an AVI form") << "RIFF" + le32(4) + "AVI " << WavError::NotWave;
        QTest::newRow("RIFF size too small for its form type")
            << "RIFF" + le32(2) + "WAVE" + fmt + data << WavError::NotWave;
        // The size still says 48 while only 44 bytes follow the header.
        QTest::newRow("truncated file, RIFF size unchanged")
            << shortLayout().chopped(4) << WavError::RiffSizeTooLarge;
        // Adding the 8 header bytes to this size in 32 bits would wrap round to 7 and look as if
        // it fitted.
        QTest::newRow("RIFF size at its largest")
            << "RIFF" + le32(0xffffffff) + "WAVE" + fmt + data << WavError::RiffSizeTooLarge;
        QTest::newRow("a form ending inside a chunk header")
            << riff(fmt + data + "LIS") << WavError::TruncatedChunkHeader;
        QTest::newRow("data longer than the file")
            << riff(fmt + chunkClaiming("data", 13, threeFrames)) << WavError::ChunkOverrunsFile;
        QTest::newRow("chunk size at its largest")
            << riff(fmt + chunkClaiming("data", 0xffffffff, threeFrames)) << WavError::ChunkOverrunsFile;
        QTest::newRow("two formats") << riff(fmt + fmt + data) << WavError::DuplicateFormat;
        QTest::newRow("two data chunks") << riff(fmt + data + data) << WavError::DuplicateData;
        QTest::newRow("no format") << riff(data) << WavError::MissingFormat;
        QTest::newRow("no data") << riff(fmt) << WavError::MissingData;
        QTest::newRow("nothing but the form type") << riff({}) << WavError::MissingFormat;
        QTest::newRow("a 14-byte format")
            << riff(chunk("fmt ", fmtPayload({}).left(14)) + data) << WavError::FormatTooShort;
        QTest::newRow("floating point samples") << withFmt({3, 2, 44100, 32}) << WavError::NotPcm;
        QTest::newRow("extensible format tag") << withFmt({0xfffe}) << WavError::NotPcm;
        QTest::newRow("ADPCM") << withFmt({2}) << WavError::NotPcm;
        QTest::newRow("zero channels") << withFmt({1, 0}) << WavError::ZeroChannels;
        QTest::newRow("nine channels") << withFmt({1, 9}) << WavError::TooManyChannels;
        // At 8 bits the block align is 65535, which still fits its 16-bit field, so the channel
        // count is the only thing wrong.
        QTest::newRow("65535 channels") << withFmt({1, 0xffff, 8000, 8}) << WavError::TooManyChannels;
        QTest::newRow("zero sample rate") << withFmt({1, 2, 0}) << WavError::BadSampleRate;
        QTest::newRow("absurd sample rate") << withFmt({1, 2, 0xffffffff}) << WavError::BadSampleRate;
        QTest::newRow("24-bit samples") << withFmt({1, 2, 44100, 24}) << WavError::UnsupportedSampleSize;
        QTest::newRow("zero-bit samples") << withFmt({1, 2, 44100, 0}) << WavError::UnsupportedSampleSize;
        QTest::newRow("block align lies") << withFmt({1, 2, 44100, 16, 2}) << WavError::BlockAlignMismatch;
        QTest::newRow("byte rate lies") << withFmt({1, 2, 44100, 16, 0, 1}) << WavError::ByteRateMismatch;
        QTest::newRow("data smaller than a frame")
            << riff(fmt + chunk("data", "\x01\x02\x03")) << WavError::NoFrames;
        QTest::newRow("empty data") << riff(fmt + chunk("data", {})) << WavError::NoFrames;
    }
    void rejectsBrokenFiles() {
        QFETCH(QByteArray, file);
        QFETCH(WavError, error);
        const WavResult r = read(file);
        // Compared as integers, so that a failure prints both error numbers.
        QCOMPARE(int(r.error), int(error));
        // A failed read must not hand out samples, even when the data chunk itself was sound.
        QVERIFY(r.sound.samples.empty());
    }

    // Every cut of a valid file is read without a fault: as it stands, with its RIFF size now a lie,
    // and with the RIFF size made to fit, so that the lie moves to the chunk that was cut.
    void everyCutOfAFileIsReadSafely() {
        const QByteArray file = longLayout();
        for (qsizetype n = 0; n < file.size(); ++n) {
            const QByteArray cut = file.left(n);
            QVERIFY2(!read(cut).ok(), qPrintable(QStringLiteral("accepted the first %1 bytes").arg(n)));
            // Refitting needs the whole 12-byte header; below 8 bytes, n - 8 would be negative.
            if (n < 12)
                continue;
            const QByteArray refitted = cut.left(4) + le32(quint32(n - 8)) + cut.mid(8);
            const WavResult r = read(refitted);
            // Some refitted cuts are valid files, such as the first 58 bytes, which end just after
            // the data chunk. Those must still give all the samples.
            if (r.ok())
                QCOMPARE(samplesOf(r), threeFrames);
        }
        QVERIFY(read(file).ok());
    }

    void everyErrorHasItsOwnDescription() {
        std::set<std::string_view> texts;
        // Relies on NoFrames being the last enumerator and on the values running from 0 without
        // gaps; an error added after it would go unchecked.
        const int last = int(WavError::NoFrames);
        for (int e = 0; e <= last; ++e) {
            const std::string_view text = gorlo::sound::describe(WavError(e));
            QVERIFY(!text.empty());
            QVERIFY2(text != "unknown error", qPrintable(QString::number(e)));
            texts.insert(text);
        }
        // The set drops duplicates, so two errors sharing a text would make it smaller than the
        // number of values.
        QCOMPARE(int(texts.size()), last + 1);
    }
};

QTEST_GUILESS_MAIN(WavReaderTest)
#include "tst_wav_reader.moc"
