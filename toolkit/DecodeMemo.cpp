#include "toolkit/DecodeMemo.h"

#include <algorithm>
#include <cstring>

namespace toolkit_detail {

namespace {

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

TKnownPicturePtr RecallPicture(TFileBytes& File) {
    TMemo& M = Memo();
    const auto Found = M.Holding(File.Data(), File.Size());
    if (Found != M.Kept.end()) {
        std::rotate(M.Kept.begin(), Found, Found + 1);
        return M.Kept.front().Picture;
    }
    auto Picture = std::make_shared<TKnownPicture>();
    // An empty file has no header to read; it fails when it is decoded.
    if (int Code = 0;
        File.Size() != 0 && !ReadJpegSize(File.Data(), File.Size(), &Picture->Size, &Code)) {
        Picture->HeaderError = Code;
        Picture->Size = {};
    }
    File.CopyTo(Picture->Bytes);
    M.Kept.insert(M.Kept.begin(), TKept{Picture, {}});
    M.Trim();
    return Picture;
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
    return {M.Kept.size(), M.Bytes()};
}

} // namespace toolkit_detail
