#include "toolkit/DecodeMemo.h"

#include "toolkit/Native.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace toolkit_detail {

namespace {

// Freed bytes of this size or more are given back to the system: glibc keeps
// a block below its mapping threshold, which grows to the largest block
// freed, for the process's later allocations.
constexpr std::size_t BytesWorthReturning = 1024 * 1024;

struct TKeptDecode {
    int Width, Height, Columns, Rows;
    TDecodeJobPtr Job;
};

struct TKept {
    std::shared_ptr<TKnownPicture> Picture;
    std::vector<TKeptDecode> Decodes; // the newest last
};

bool SameBytes(const std::vector<unsigned char>& Known, const unsigned char* Data,
               std::size_t Size) {
    return Known.size() == Size &&
           (Known.data() == Data || Size == 0 || std::memcmp(Known.data(), Data, Size) == 0);
}

struct TMemo {
    std::vector<TKept> Kept; // the one used last first
    // Every picture made, by the size of its bytes, until it is found freed.
    std::multimap<std::size_t, std::weak_ptr<TKnownPicture>> Held;
    std::size_t SweepAt = 64; // the table's size at which freed pictures are dropped from it

    // The entry whose picture holds these bytes, or equal ones, or the end.
    std::vector<TKept>::iterator Holding(const unsigned char* Data, std::size_t Size) {
        return std::find_if(Kept.begin(), Kept.end(), [Data, Size](const TKept& Entry) {
            return SameBytes(Entry.Picture->Bytes, Data, Size);
        });
    }

    std::size_t BytesOf(const TKept& Entry) const {
        std::size_t Total = Entry.Picture->Bytes.size();
        for (const TKeptDecode& Decode : Entry.Decodes)
            Total += static_cast<std::size_t>(Decode.Columns) * Decode.Rows * sizeof(std::uint32_t);
        return Total;
    }
    std::size_t Bytes() const {
        std::size_t Total = 0;
        for (const TKept& Entry : Kept)
            Total += BytesOf(Entry);
        return Total;
    }
    // The picture still held whose bytes equal these, or null.
    std::shared_ptr<TKnownPicture> HeldWith(const unsigned char* Data, std::size_t Size) {
        for (auto [At, End] = Held.equal_range(Size); At != End;) {
            std::shared_ptr<TKnownPicture> Picture = At->second.lock();
            if (!Picture) {
                At = Held.erase(At);
                continue;
            }
            if (SameBytes(Picture->Bytes, Data, Size))
                return Picture;
            ++At;
        }
        return nullptr;
    }
    void Hold(const std::shared_ptr<TKnownPicture>& Picture) {
        Held.emplace(Picture->Bytes.size(), Picture);
        if (Held.size() < SweepAt)
            return;
        std::erase_if(Held, [](const auto& Entry) { return Entry.second.expired(); });
        SweepAt = std::max<std::size_t>(64, 2 * Held.size());
    }
    // Drops the pictures used longest ago until the rest fit, keeping the
    // one used last.
    void Trim() {
        while (Kept.size() > MemoPictures)
            Kept.pop_back();
        while (Kept.size() > 1 && Bytes() > MemoBytes)
            Kept.pop_back();
    }
};

TMemo& Memo() {
    static TMemo Kept;
    return Kept;
}

} // namespace

TKnownPicture::~TKnownPicture() {
    if (Bytes.capacity() < BytesWorthReturning)
        return;
    // Assigning {} would keep the memory: it clears from an initializer list.
    std::vector<unsigned char>().swap(Bytes);
    ReturnFreedMemory();
}

TKnownPicturePtr RecallPicture(TFileBytes& File) {
    TMemo& M = Memo();
    const auto Found = M.Holding(File.Data(), File.Size());
    if (Found != M.Kept.end()) {
        std::rotate(M.Kept.begin(), Found, Found + 1);
        return M.Kept.front().Picture;
    }
    // A picture the memo let go that images still show comes back into it,
    // without the decodes it had there.
    std::shared_ptr<TKnownPicture> Picture = M.HeldWith(File.Data(), File.Size());
    if (!Picture) {
        Picture = std::make_shared<TKnownPicture>();
        // An empty file has no header to read; it fails when it is decoded.
        if (int Code = 0;
            File.Size() != 0 && !ReadJpegSize(File.Data(), File.Size(), &Picture->Size, &Code)) {
            Picture->HeaderError = Code;
            Picture->Size = {};
        }
        File.CopyTo(Picture->Bytes);
        M.Hold(Picture);
    }
    M.Kept.insert(M.Kept.begin(), TKept{Picture, {}});
    M.Trim();
    return Picture;
}

const std::vector<unsigned char>* LastPictureBytes() {
    const TMemo& M = Memo();
    return M.Kept.empty() ? nullptr : &M.Kept.front().Picture->Bytes;
}

TDecodeJobPtr KeptDecode(const TKnownPicturePtr& Picture, int Width, int Height, int Columns,
                         int Rows) {
    TMemo& M = Memo();
    // The picture is the one loaded last, or near it.
    const auto Entry = M.Holding(Picture->Bytes.data(), Picture->Bytes.size());
    if (Entry == M.Kept.end())
        return nullptr;
    for (const TKeptDecode& Decode : Entry->Decodes)
        if (Decode.Width == Width && Decode.Height == Height && Decode.Columns == Columns &&
            Decode.Rows == Rows)
            return Decode.Job;
    return nullptr;
}

void KeepDecode(const TKnownPicturePtr& Picture, int Width, int Height, int Columns, int Rows,
                TDecodeJobPtr Job) {
    TMemo& M = Memo();
    const auto Entry = M.Holding(Picture->Bytes.data(), Picture->Bytes.size());
    // A picture the memo let go, with no other of equal bytes read since, is
    // decoded for the images that still show it, and not kept.
    if (Entry == M.Kept.end())
        return;
    if (Entry->Decodes.size() == MemoSizesPerPicture)
        Entry->Decodes.erase(Entry->Decodes.begin());
    Entry->Decodes.push_back({Width, Height, Columns, Rows, std::move(Job)});
    M.Trim();
}

TMemoUse MemoUse() {
    const TMemo& M = Memo();
    const auto Held = std::count_if(M.Held.begin(), M.Held.end(),
                                    [](const auto& Entry) { return !Entry.second.expired(); });
    return {M.Kept.size(), M.Bytes(), static_cast<std::size_t>(Held)};
}

} // namespace toolkit_detail
