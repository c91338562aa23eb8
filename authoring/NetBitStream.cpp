/*
 * Packs values into a fixed byte array and takes them back, with one cursor serving both
 * directions. BeginWrite or BeginRead sets the cursor, typed calls move it on through Put or Take,
 * and CopyBytes turns the written buffer into a packet. Signed integers and floats travel as the
 * unsigned value with the same bits.
 */
#include "authoring/NetBitStream.h"

#include <bit>
#include <cstring>

#include "engine/core/Utf.h"

namespace {
template <class U>
void LittleEndian(U value, uint8_t* out) {
    // Shifting rather than copying memory gives the same bytes on any host: 0x1234 is stored as 34
    // then 12.
    for (size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
template <class U>
U FromLittleEndian(const uint8_t* in) {
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>(value | (static_cast<U>(in[i]) << (8 * i)));
    return value;
}
// Ill-formed pieces of a text read as U+FFFD, as the peer's decoder would make them.
std::string WellFormed(std::string_view bytes) {
    // A bad byte may grow here to the three bytes of U+FFFD, so lengths must be taken from the
    // result.
    return engine::utf::Utf16ToUtf8(engine::utf::Utf8ToUtf16(bytes));
}
}  // namespace

void NetBitStream::Put(const uint8_t* bytes, int width) {
    // The cursor counts body bytes only. At 510 a four-byte value would end at 514 and is dropped,
    // while a two-byte one ends at exactly 512 and still fits.
    if (!Fits(width)) return;
    std::memcpy(BYTES.data() + headerLength + CurDataBodyLength, bytes, static_cast<size_t>(width));
    CurDataBodyLength += width;
}

bool NetBitStream::Take(uint8_t* bytes, int width) {
    if (!Fits(width)) return false;
    std::memcpy(bytes, BYTES.data() + headerLength + CurDataBodyLength, static_cast<size_t>(width));
    CurDataBodyLength += width;
    return true;
}

void NetBitStream::BeginWrite(uint16_t msdid) {
    // Only the cursor goes back: bytes of an earlier, longer message stay in the array, and
    // Length() marks where this one ends.
    CurDataBodyLength = 0;
    WriteUShort(msdid);
}

void NetBitStream::WriteByte(uint8_t bt) { Put(&bt, BYTE_LEN); }
void NetBitStream::WriteBool(bool flag) {
    // The characters, so the bytes sent are 49 and 48, not 1 and 0.
    uint8_t b = flag ? '1' : '0';
    Put(&b, BYTE_LEN);
}
void NetBitStream::WriteInt(int32_t number) { WriteUInt(static_cast<uint32_t>(number)); }
void NetBitStream::WriteUInt(uint32_t number) {
    uint8_t b[4];
    LittleEndian(number, b);
    Put(b, INT32_LEN);
}
void NetBitStream::WriteShort(int16_t number) { WriteUShort(static_cast<uint16_t>(number)); }
void NetBitStream::WriteUShort(uint16_t number) {
    uint8_t b[2];
    LittleEndian(number, b);
    Put(b, SHORT16_LEN);
}
void NetBitStream::WriteFloat(float number) { WriteUInt(std::bit_cast<uint32_t>(number)); }

void NetBitStream::WriteString(const std::string& str) {
    const std::string utf8 = WellFormed(str);
    WriteUShort(static_cast<uint16_t>(utf8.size()));
    // The whole length decides, not the 16 bits sent: a longer text would run past the buffer.
    if (utf8.size() > static_cast<size_t>(maxBodyLength - CurDataBodyLength)) return;
    Put(reinterpret_cast<const uint8_t*>(utf8.data()), static_cast<int>(utf8.size()));
}

void NetBitStream::CopyIn(const NetPacket& packet) {
    BYTES = packet.bytes;
    scoket = packet._peer;
}

void NetBitStream::BeginRead(const NetPacket& packet, uint16_t& msgid) {
    CopyIn(packet);
    CurDataBodyLength = 0;
    ReadUShort(msgid);
}

void NetBitStream::BeginRead(const NetPacket& packet) {
    CopyIn(packet);
    CurDataBodyLength = SHORT16_LEN;
}

void NetBitStream::ReadByte(uint8_t& bt) {
    bt = 0;
    Take(&bt, BYTE_LEN);
}
void NetBitStream::ReadBool(bool& flag) {
    uint8_t b = 0;
    Take(&b, BYTE_LEN);
    flag = b == '1';
}
void NetBitStream::ReadInt(int32_t& number) {
    uint32_t u = 0;
    ReadUInt(u);
    number = static_cast<int32_t>(u);
}
void NetBitStream::ReadUInt(uint32_t& number) {
    uint8_t b[4];
    number = Take(b, INT32_LEN) ? FromLittleEndian<uint32_t>(b) : 0;
}
void NetBitStream::ReadShort(int16_t& number) {
    uint16_t u = 0;
    ReadUShort(u);
    number = static_cast<int16_t>(u);
}
void NetBitStream::ReadFloat(float& number) {
    uint32_t u = 0;
    ReadUInt(u);
    number = std::bit_cast<float>(u);
}
void NetBitStream::ReadUShort(uint16_t& number) {
    uint8_t b[2];
    number = Take(b, SHORT16_LEN) ? FromLittleEndian<uint16_t>(b) : 0;
}

void NetBitStream::ReadString(std::string& str) {
    str.clear();
    uint16_t n = 0;
    ReadUShort(n);
    // The count is already consumed. With a count of 300 read at 400, the cursor is at 402 and 702
    // passes 512, so the text is empty and the next read starts at 402.
    if (!Fits(n)) return;
    const char* at = reinterpret_cast<const char*>(BYTES.data() + headerLength + CurDataBodyLength);
    str = WellFormed(std::string_view(at, n));
    CurDataBodyLength += n;
}

void NetPacket::CopyBytes(const NetBitStream& stream) {
    // The peer is not copied; _peer keeps what it held before.
    bytes = stream.BYTES;
    _length = stream.Length();
}

void NetPacket::SetIDOnly(uint16_t msdid) {
    LittleEndian(msdid, bytes.data() + NetBitStream::headerLength);
    _length = NetBitStream::headerLength + NetBitStream::SHORT16_LEN;
}

void NetPacket::TOID(uint16_t& msg_id) const {
    msg_id = FromLittleEndian<uint16_t>(bytes.data() + NetBitStream::headerLength);
}
