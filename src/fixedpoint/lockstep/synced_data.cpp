/*
 * Turns input records, and start or checksum announcements, into bytes and back. A batch of
 * records is one header, made from the first record, and then a block of entries per record. The
 * Put functions append to a payload and a Reader takes values from it in the same order, so a
 * change to one side needs the same change to the other. The header holds the batch's one tick,
 * and Decode counts down from it; this is why the list must run over consecutive ticks, newest
 * first. The drop vote likewise travels for the first record alone.
 */
#include "fixedpoint/lockstep/synced_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <concepts>
#include <stdexcept>

#include "platform/core/text.h"

namespace lumen::Keelson {
namespace {

// The positions of these names are the type bytes in the payload, so reordering them changes the
// format.
enum class EntryType : uint8_t { byte, text, integer, number, vector };

// What a count or a length byte can hold.
constexpr size_t kMostInAByte = 255;

char ToAscii(char32_t character) { return character < 0x80 ? static_cast<char>(character) : '?'; }

std::string ToAscii(std::string_view text) {
  std::string ascii;
  for (const char32_t character : DecodeUtf8(text)) ascii += ToAscii(character);
  return ascii;
}

template <std::integral Integer>
void Put(Payload& bytes, Integer value) {
  // The multiplication binds before the shift, so the lowest byte goes first: an int32_t of 258,
  // or 0x0102, is written as 2, 1, 0, 0.
  for (size_t i = 0; i < sizeof value; ++i) bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

// Sends the raw value, so the peer gets the same bits without a rounding step.
void Put(Payload& bytes, FP value) { Put<int64_t>(bytes, value.RawValue()); }

void Put(Payload& bytes, const KSVector& value) {
  for (const FP component : {value.x, value.y, value.z}) Put(bytes, component);
}

void Put(Payload& bytes, const std::string& ascii) { bytes.insert(bytes.end(), ascii.begin(), ascii.end()); }

// Takes values from the front of a payload.
class Reader {
 public:
  explicit Reader(const Payload& bytes) : bytes_(bytes) {}

  bool AtEnd() const { return next_ == bytes_.size(); }

  uint8_t Byte() {
    if (AtEnd()) throw std::out_of_range("The payload ends too early");
    return bytes_[next_++];
  }
  int Int() { return static_cast<int32_t>(Bits(sizeof(int32_t))); }
  FP Number() { return FP::FromRaw(static_cast<int64_t>(Bits(sizeof(int64_t)))); }
  // Braces make the three reads run from left to right, as x, y, z. Parentheses would leave their
  // order open.
  KSVector Vector() { return {Number(), Number(), Number()}; }

  std::string Text(int length) {
    std::string text;
    // Received bytes of 0x80 or more also turn into "?", so the text is ASCII whatever the peer
    // sent.
    for (int i = 0; i < length; ++i) text += ToAscii(Byte());
    return text;
  }

 private:
  uint64_t Bits(size_t byteCount) {
    uint64_t bits = 0;
    // The byte is widened before the shift, because a number has eight bytes and an int could not
    // be shifted that far.
    for (size_t i = 0; i < byteCount; ++i) bits |= uint64_t{Byte()} << 8 * i;
    return bits;
  }

  // A reference, not a copy: the payload must outlive the reader.
  const Payload& bytes_;
  size_t next_ = 0;
};

void PutHeader(Payload& bytes, const SyncedData& first) {
  Put<int32_t>(bytes, first.tick);
  bytes.insert(bytes.end(), {first.inputData->ownerID, first.dropFromPlayerId, uint8_t{first.dropPlayer}});
}

// Peers expect the tables in this order, which is not that of the type numbers.
void PutEntries(Payload& bytes, const InputData& input) {
  // The count stands before its entries, so a zero holds its place until they are written. It is
  // remembered as an index because a growing vector may move its bytes.
  const size_t countAt = bytes.size();
  bytes.push_back(0);
  const auto putEntry = [&](uint8_t key, EntryType type, const auto&... values) {
    // Tests the count before raising it: the 255th entry finds 254 and passes, the 256th finds 255
    // and throws.
    if (bytes[countAt]++ == kMostInAByte) throw std::length_error("An input holds at most 255 entries");
    bytes.insert(bytes.end(), {key, static_cast<uint8_t>(type)});
    (Put(bytes, values), ...);
  };
  for (const auto& [key, value] : input.byteTable) putEntry(key, EntryType::byte, value);
  for (const auto& [key, value] : input.intTable) putEntry(key, EntryType::integer, value);
  for (const auto& [key, value] : input.stringTable) {
    const std::string text = ToAscii(value);
    // Measured after the conversion, which leaves one byte per character. A text that is left out
    // is not counted either, so the count still matches the entries.
    if (text.size() <= kMostInAByte) putEntry(key, EntryType::text, static_cast<uint8_t>(text.size()), text);
  }
  for (const auto& [key, value] : input.fpTable) putEntry(key, EntryType::number, value);
  for (const auto& [key, value] : input.ksVectorTable) putEntry(key, EntryType::vector, value);
}

// An entry of an unknown type has no value, and is skipped.
void ReadEntry(Reader& reader, InputData& input) {
  const uint8_t key = reader.Byte();
  switch (static_cast<EntryType>(reader.Byte())) {
    case EntryType::byte:
      return input.AddByte(key, reader.Byte());
    case EntryType::text:
      return input.AddString(key, reader.Text(reader.Byte()));
    case EntryType::integer:
      return input.AddInt(key, reader.Int());
    case EntryType::number:
      return input.AddFP(key, reader.Number());
    case EntryType::vector:
      return input.AddKSVector(key, reader.Vector());
  }
}

template <class Table>
bool SameEntries(const Table& one, const Table& other) {
  // Equal counts rule out entries that `other` alone has, which a walk through `one` would not
  // notice.
  return one.Count() == other.Count() && std::all_of(one.begin(), one.end(), [&](const auto& entry) {
           const auto* value = other.Find(entry.first);
           return value != nullptr && *value == entry.second;
         });
}

template <class Table>
std::string EntriesText(const Table& table) {
  std::string text;
  for (const auto& [key, value] : table) {
    // Decided at compile time, because calling ToString on a plain integer or string would not
    // compile.
    if constexpr (requires { table.begin()->second.ToString(); }) {
      text += fmt::format("{},{};", key, value.ToString());
    } else {
      text += fmt::format("{},{};", key, value);
    }
  }
  return text;
}

}  // namespace

std::shared_ptr<SyncedData> SyncedData::clone() const {
  // The new record makes an InputData of its own and the contents are copied into it, so the two
  // records do not share one.
  auto copy = std::make_shared<SyncedData>(inputData->ownerID, tick);
  *copy->inputData = *inputData;
  return copy;
}

bool SyncedData::EqualsData(const SyncedData& other) const {
  const InputData &a = *inputData, &b = *other.inputData;
  return SameEntries(a.byteTable, b.byteTable) && SameEntries(a.intTable, b.intTable) &&
         SameEntries(a.stringTable, b.stringTable) && SameEntries(a.fpTable, b.fpTable) &&
         SameEntries(a.ksVectorTable, b.ksVectorTable);
}

std::string SyncedData::ToString() const {
  const InputData& input = *inputData;
  return fmt::format("SyncedData: {{ id: {} t : {} data {{{}{}{}{}{}}} }}", input.ownerID, tick,
                     EntriesText(input.byteTable), EntriesText(input.intTable),
                     EntriesText(input.stringTable), EntriesText(input.fpTable),
                     EntriesText(input.ksVectorTable));
}

Payload SyncedData::Encoded() const {
  Payload bytes;
  PutHeader(bytes, *this);
  PutEntries(bytes, *inputData);
  return bytes;
}

Payload SyncedData::Encode(const SyncedDataList& syncedData) {
  Payload bytes;
  // An empty list gives an empty payload, on which Decode throws because it reads a header first.
  if (!syncedData.empty()) PutHeader(bytes, *syncedData.front());
  for (const auto& record : syncedData) PutEntries(bytes, *record->inputData);
  return bytes;
}

SyncedDataList SyncedData::Decode(const Payload& data) {
  Reader reader(data);
  const int newestTick = reader.Int();
  const uint8_t owner = reader.Byte();
  const uint8_t voter = reader.Byte();
  // These four reads take the seven header bytes. A payload that ends here decodes to an empty
  // list, and its vote is lost.
  const bool isVote = reader.Byte() == 1;

  SyncedDataList records;
  // No number of records is sent; they go on until the bytes run out. With a newest tick of 12 and
  // three blocks, the records get ticks 12, 11 and 10.
  for (int tick = newestTick; !reader.AtEnd(); tick = TickBefore(tick)) {
    InputData& input = *records.emplace_back(std::make_shared<SyncedData>(owner, tick))->inputData;
    for (int left = reader.Byte(); left > 0; --left) ReadEntry(reader, input);
  }
  if (!records.empty()) {
    records.front()->dropPlayer = isVote;
    records.front()->dropFromPlayerId = voter;
  }
  return records;
}

Payload SyncedInfo::Encode(const SyncedInfo& info) {
  Payload bytes{info.playerId};
  // Without a checksum the player's byte is the whole message and the tick is not sent. Decode
  // tells the two forms apart by whether bytes follow.
  if (info.checksum) {
    Put<int32_t>(bytes, info.tick);
    Put(bytes, ToAscii(*info.checksum));
  }
  return bytes;
}

SyncedInfo SyncedInfo::Decode(const Payload& infoBytes) {
  Reader reader(infoBytes);
  SyncedInfo info{.playerId = reader.Byte()};
  if (!reader.AtEnd()) {
    info.tick = reader.Int();
    // The checksum has no length byte, so it must be 32 characters long: a shorter one throws
    // here, and the tail of a longer one is not read.
    info.checksum = reader.Text(CHECKSUM_LENGTH);
  }
  return info;
}

}  // namespace lumen::Keelson
