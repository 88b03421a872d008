#pragma once

#include "toolkit/Text.h"

#include <vector>

// A list of text lines.
class TStrings {
  public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // Line Index, counted from 0; an index outside the list raises EListError.
    virtual String Strings(int Index) const = 0;
    virtual void Add(const String& Line) = 0;
    virtual void Clear() = 0;

    String operator[](int Index) const { return Strings(Index); }
    void Assign(const std::vector<String>& Lines);
    // The lines joined, each ended by "\n".
    String Text() const;
};

// A list held in memory.
class TStringList : public TStrings {
  public:
    int Count() const override { return static_cast<int>(Lines.size()); }
    String Strings(int Index) const override;
    void Add(const String& Line) override { Lines.push_back(Line); }
    void Clear() override { Lines.clear(); }

  private:
    std::vector<String> Lines;
};
