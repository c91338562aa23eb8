// The byte message buffer: what fits at the end of the body, the exact bytes of a message, the
// id-only packet, reading with and without the id, and texts too long for the body.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring/NetBitStream.h"

namespace {

// A stream whose body already holds `used` bytes (the id and filler bytes).
NetBitStream StreamWithBody(int used) {
    // BeginWrite puts the two id bytes into the body, so the fill starts from a length of 2 and a
    // smaller `used` gives a stream of 2. `used` must not exceed 512: a byte written to a full
    // body is dropped, the length stops growing and the loop would never end.
    NetBitStream s;
    s.BeginWrite(1);
    while (s.CurDataBodyLength < used) s.WriteByte(0xAA);
    return s;
}

TEST(NetBitStreamTest, WritesAtTheEndOfTheBodyFitOrAreDropped) {
    using Write = std::function<void(NetBitStream&)>;
    const Write byte = [](NetBitStream& s) { s.WriteByte(0x42); };
    const Write boolean = [](NetBitStream& s) { s.WriteBool(true); };
    const Write shortV = [](NetBitStream& s) { s.WriteShort(-3); };
    const Write ushortV = [](NetBitStream& s) { s.WriteUShort(9); };
    const Write intV = [](NetBitStream& s) { s.WriteInt(5); };
    const Write uintV = [](NetBitStream& s) { s.WriteUInt(5); };
    const Write floatV = [](NetBitStream& s) { s.WriteFloat(1.5f); };
    const Write text = [](NetBitStream& s) { s.WriteString("a"); };
    struct Case {
        const char* what;
        int used;
        std::vector<Write> writes;
        // The body holds 512 bytes and a value goes in whole or not at all. An int at 508 ends
        // exactly at 512; at 510 it would need 514, so the length stays 510 and not even its first
        // two bytes are stored.
        int bodyAfter;
    };
    const Case cases[] = {
        {"511 + byte", 511, {byte}, 512},
        {"511 + bool", 511, {boolean}, 512},
        {"511 + byte, then nothing more", 511, {byte, byte, boolean, shortV, intV, floatV, text}, 512},
        {"510 + short", 510, {shortV}, 512},
        {"510 + ushort", 510, {ushortV}, 512},
        {"510 + int", 510, {intV}, 510},
        {"510 + uint", 510, {uintV}, 510},
        {"510 + float", 510, {floatV}, 510},
        {"508 + int", 508, {intV}, 512},
        {"508 + int + byte", 508, {intV, byte}, 512},
        {"509 + int", 509, {intV}, 509},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetBitStream s = StreamWithBody(c.used);
        // This copy is taken after the fill and before the writes, so any later difference comes
        // from the writes under test.
        const auto before = s.BYTES;
        for (auto& w : c.writes) w(s);
        EXPECT_EQ(s.CurDataBodyLength, c.bodyAfter);
        // Length() counts the four header bytes in front of the body as well, so a full body of
        // 512 gives 516.
        EXPECT_EQ(s.Length(), c.bodyAfter + 4);
        // Dropped writes leave every byte as it was.
        for (int i = NetBitStream::headerLength + c.bodyAfter; i < NetBitStream::kBufferLength; ++i)
            EXPECT_EQ(s.BYTES[static_cast<size_t>(i)], before[static_cast<size_t>(i)]) << "offset " << i;
    }
}

TEST(NetBitStreamTest, AMessageHasTheseBytesAndLength) {
    NetBitStream s;
    s.BeginWrite(7);
    s.WriteBool(true);
    s.WriteInt(-2);
    // The body starts at byte 4, after the header. The id 7 goes low byte first as 07 00, true is
    // the character '1' (0x31), and -2 is FE FF FF FF. That is 2 + 1 + 4 = 7 body bytes, and 11
    // with the header.
    const std::vector<uint8_t> body(s.BYTES.begin() + 4, s.BYTES.begin() + 4 + s.CurDataBodyLength);
    EXPECT_EQ(body, (std::vector<uint8_t>{0x07, 0x00, 0x31, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(s.Length(), 11);

    NetPacket p;
    // The packet takes the header and the unused tail along with the message: the whole buffer is
    // compared below, while _length says how much of it counts.
    p.CopyBytes(s);
    EXPECT_EQ(p._length, 11);
    EXPECT_EQ(p.bytes, s.BYTES);
    EXPECT_EQ(p.error, "");
}

TEST(NetBitStreamTest, EveryKindReadsBackInOrderWithItsPeer) {
    NetBitStream w;
    w.BeginWrite(0xBEEF);
    w.WriteByte(200);
    w.WriteBool(false);
    w.WriteInt(-123456789);
    w.WriteUInt(4000000000u);
    w.WriteShort(-32768);
    w.WriteUShort(65535);
    w.WriteFloat(-0.375f);
    w.WriteString("Grüße");
    w.WriteString("");
    w.WriteBool(true);
    NetPacket p;
    p.CopyBytes(w);
    // The peer is not part of the written bytes. It is set on the packet, and BeginRead hands it
    // on to the reading stream.
    p._peer = NetPeer{42};

    NetBitStream r;
    uint16_t id = 0;
    r.BeginRead(p, id);
    EXPECT_EQ(id, 0xBEEF);
    EXPECT_EQ(r.scoket, NetPeer{42});
    uint8_t b = 0;
    // Each variable starts with a value other than the one expected, so a read that left its
    // argument untouched would show up in the checks.
    bool f = true, t = false;
    int32_t i = 0;
    uint32_t u = 0;
    int16_t sh = 0;
    uint16_t us = 0;
    float fl = 0;
    std::string s1 = "x", s2 = "x";
    // Nothing in the bytes says which kind comes next, so the reads must follow the exact order of
    // the writes. One read of a wrong width would shift every value after it.
    r.ReadByte(b);
    r.ReadBool(f);
    r.ReadInt(i);
    r.ReadUInt(u);
    r.ReadShort(sh);
    r.ReadUShort(us);
    r.ReadFloat(fl);
    r.ReadString(s1);
    r.ReadString(s2);
    r.ReadBool(t);
    EXPECT_EQ(b, 200);
    EXPECT_FALSE(f);
    EXPECT_EQ(i, -123456789);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(sh, -32768);
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(fl, -0.375f);
    EXPECT_EQ(s1, "Grüße");
    EXPECT_EQ(s2, "");
    EXPECT_TRUE(t);
    // Both cursors end on the same byte: 2 for the id, 18 for the numbers and the first bool, 2 +
    // 7 for the accented text in UTF-8, 2 for the empty one and 1 for the last bool, 32 in all.
    EXPECT_EQ(r.CurDataBodyLength, w.CurDataBodyLength);
    // Past the end every read gives its empty value and stays put.
    r.CurDataBodyLength = 511;
    // One byte is left at 511. The int needs four and the text's count needs two, so both reads
    // fail before taking anything.
    r.ReadInt(i);
    r.ReadString(s1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(s1, "");
    EXPECT_EQ(r.CurDataBodyLength, 511);
}

TEST(NetBitStreamTest, OnlyTheCharacterOneReadsAsTrue) {
    for (uint8_t raw : {uint8_t('1'), uint8_t('0'), uint8_t(1), uint8_t('t'), uint8_t(0)}) {
        SCOPED_TRACE(static_cast<int>(raw));
        NetBitStream w;
        w.BeginWrite(1);
        w.WriteByte(raw);
        NetPacket p;
        p.CopyBytes(w);
        NetBitStream r;
        r.BeginRead(p);
        // The flag starts as the opposite of the expected answer, so ReadBool has to assign it in
        // both directions; leaving it alone on a false would fail.
        bool flag = raw != '1';
        r.ReadBool(flag);
        EXPECT_EQ(flag, raw == '1');
    }
}

TEST(NetBitStreamTest, AnIdOnlyPacketAndAReadThatSkipsTheId) {
    NetPacket p;
    // A marker beyond the id shows that SetIDOnly writes only its own bytes and does not clear the
    // rest of the buffer.
    p.bytes[10] = 0x77;
    p.SetIDOnly(0x1234);
    EXPECT_EQ(p.bytes[4], 0x34);
    EXPECT_EQ(p.bytes[5], 0x12);
    EXPECT_EQ(p.bytes[10], 0x77);
    // Four header bytes and two id bytes make the whole packet.
    EXPECT_EQ(p._length, 6);
    uint16_t id = 0;
    p.TOID(id);
    EXPECT_EQ(id, 0x1234);

    NetBitStream w;
    w.BeginWrite(0x0102);
    w.WriteShort(0x0A0B);
    NetPacket q;
    q.CopyBytes(w);
    NetBitStream r;
    r.BeginRead(q);
    // BeginRead without an id argument still moves past the two id bytes, so the first read starts
    // at the first value and not at the id.
    EXPECT_EQ(r.CurDataBodyLength, 2);
    int16_t first = 0;
    r.ReadShort(first);
    EXPECT_EQ(first, 0x0A0B);
}

// Texts: an empty one is its count only; one too long for the body, or too long for its 16-bit
// count, writes the count and not its bytes; the reader follows the count it finds.
TEST(NetBitStreamTest, TextsThatDoNotFitWriteOnlyTheirCount) {
    struct Case {
        const char* what;
        std::string text;
        // The count is the low 16 bits of the size: 65,540 - 65,536 = 4.
        uint16_t count;   // as sent
        bool bytesSent;
        // A count of 600 reaches past the body, so the reader gives an empty text. A count of 4
        // fits, so it reads four bytes that were never written and are still zero.
        std::string readBack;
    };
    const Case cases[] = {
        {"empty", "", 0, true, ""},
        {"600 ASCII characters", std::string(600, 'q'), 600, false, ""},
        {"510 bytes: one too many after its count", std::string(509, 'r'), 509, false, ""},
        {"508 bytes: just fits", std::string(508, 's'), 508, true, std::string(508, 's')},
        // 65,540 bytes: its low 16 bits say 4, which would fit; the bytes must not be written.
        {"65,540 bytes", std::string(65540, 'z'), 4, false, std::string(4, '\0')},
        {"65,536 bytes", std::string(65536, 'y'), 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetBitStream w;
        w.BeginWrite(3);
        w.WriteString(c.text);
        // Two id bytes and two count bytes come before the text, which leaves 508 for it: 4 + 508
        // = 512 fits, 4 + 509 does not.
        const int afterCount = 2 + 2;
        EXPECT_EQ(w.CurDataBodyLength, afterCount + (c.bytesSent ? c.count : 0));
        EXPECT_EQ(w.BYTES[6] | (w.BYTES[7] << 8), c.count);
        if (!c.bytesSent) {
            // Buffer offset 8 is body offset 4, the first place a text byte could go.
            for (int i = 8; i < NetBitStream::kBufferLength; ++i)
                ASSERT_EQ(w.BYTES[static_cast<size_t>(i)], 0) << "offset " << i;
        }

        NetPacket p;
        p.CopyBytes(w);
        NetBitStream r;
        uint16_t id = 0;
        r.BeginRead(p, id);
        std::string back = "unread";
        r.ReadString(back);
        EXPECT_EQ(back, c.readBack);
        // After a count that cannot be met the cursor rests just behind the count; it does not
        // skip the announced length.
        EXPECT_EQ(r.CurDataBodyLength, afterCount + static_cast<int>(c.readBack.size()));
    }
}

}  // namespace
