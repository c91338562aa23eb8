#pragma once
// A fixed-size message buffer for small typed messages to or from a network peer: 4 header
// bytes (never touched here, copied with the rest), then a body of at most 512 bytes that starts
// with the message id. Values are little-endian, untagged and unpadded; a reader takes them back
// in the order and with the types they were written. Nothing here sends or receives.
//
// A value that does not fit in the body is dropped without a word, and a read past the end gives
// 0, false or the empty text without moving: callers never learn of an overflow.
#include <array>
#include <cstdint>
#include <string>

// The peer of a message: an opaque handle the network layer hands out (0 = none).
struct NetPeer {
    uint64_t id = 0;
    friend bool operator==(const NetPeer&, const NetPeer&) = default;
};

class NetPacket;

class NetBitStream {
public:
    static constexpr int headerLength = 4;
    static constexpr int maxBodyLength = 512;
    static constexpr int BYTE_LEN = 1;
    static constexpr int INT32_LEN = 4;
    static constexpr int SHORT16_LEN = 2;
    static constexpr int FLOAT_LEN = 4;
    static constexpr int kBufferLength = headerLength + maxBodyLength;  // 516

    std::array<uint8_t, kBufferLength> BYTES{};
    int CurDataBodyLength = 0;  // bytes written so far, or the next body byte to read
    NetPeer scoket;             // the peer of the packet last taken in by BeginRead

    int Length() const { return CurDataBodyLength + headerLength; }

    void BeginWrite(uint16_t msdid);
    void WriteByte(uint8_t bt);
    void WriteBool(bool flag);  // '1' or '0'
    void WriteInt(int32_t number);
    void WriteUInt(uint32_t number);
    void WriteShort(int16_t number);
    void WriteUShort(uint16_t number);
    void WriteFloat(float number);
    // A 16-bit byte count, then the UTF-8 bytes. One that does not fit after its count writes the
    // count and drops its bytes (a reader then reads the empty text). One of 65,536 bytes or more
    // writes the count of its low 16 bits and drops its bytes too: a reader takes that many
    // bytes of what follows (none at exactly 65,536), so it is out of step unless that is 0. The component form is
// NetBitStreamHolder.
    void WriteString(const std::string& str);

    void BeginRead(const NetPacket& packet, uint16_t& msgid);
    void BeginRead(const NetPacket& packet);  // skips the id unread
    void ReadByte(uint8_t& bt);
    void ReadBool(bool& flag);  // only '1' is true
    void ReadInt(int32_t& number);
    void ReadUInt(uint32_t& number);
    void ReadShort(int16_t& number);
    void ReadFloat(float& number);
    void ReadUShort(uint16_t& number);
    void ReadString(std::string& str);

private:
    bool Fits(int width) const { return CurDataBodyLength + width <= maxBodyLength; }
    void Put(const uint8_t* bytes, int width);  // dropped when it does not fit
    bool Take(uint8_t* bytes, int width);       // false (and nothing taken) past the end
    void CopyIn(const NetPacket& packet);
};

// The finished bytes of one message and the peer it came from or goes to.
class NetPacket {
public:
    std::array<uint8_t, NetBitStream::kBufferLength> bytes{};
    NetPeer _peer;
    int _length = 0;    // body length + 4
    std::string error;  // nothing here sets it

    void CopyBytes(const NetBitStream& stream);
    void SetIDOnly(uint16_t msdid);  // the id at offsets 4 and 5; length 6; other bytes kept
    void TOID(uint16_t& msg_id) const;
};
