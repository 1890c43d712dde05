// A platform whose answers the test sets, and which counts the item lists it hands out and
// gets back.
#pragma once

#include "folders/FolderPlatform.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace orvane::testing {

class FakeFolderPlatform : public FolderPlatform {
public:
    // Answers of the folder calls; empty stands for failure (0).
    std::string Windows;
    std::string System;
    std::string Temp;

    // SpecialFolderLocation's result, and whether it hands out a list even when it fails.
    std::int32_t LocationResult = ResultOk;
    bool ListDespiteFailure = false;
    // The bytes PathFromItemList writes (at most MaxPath); nullopt makes it fail.
    std::optional<std::string> PathBytes;
    // TextIsUnicode's verdict, whatever the bytes.
    bool SaysUnicode = false;

    mutable int ListsHandedOut = 0;
    mutable int ListsFreed = 0;
    mutable std::int32_t LastFolder = -1;
    mutable std::int32_t LastOwner = -1;

    std::uint32_t WindowsDirectory(char* buffer, std::uint32_t size) const override {
        return Fill(Windows, buffer, size);
    }
    std::uint32_t SystemDirectory(char* buffer, std::uint32_t size) const override {
        return Fill(System, buffer, size);
    }
    std::uint32_t TempPath(std::uint32_t size, char* buffer) const override {
        return Fill(Temp, buffer, size);
    }

    std::int32_t SpecialFolderLocation(std::int32_t hWnd, std::int32_t folder,
                                       ItemList& list) const override {
        LastOwner = hWnd;
        LastFolder = folder;
        if (LocationResult == ResultOk || ListDespiteFailure) {
            list = &Token;
            ++ListsHandedOut;
        }
        return LocationResult;
    }
    bool PathFromItemList(ItemList list, char* buffer) const override {
        if (list != &Token || !PathBytes)
            return false;
        std::memcpy(buffer, PathBytes->data(), std::min<std::size_t>(PathBytes->size(), MaxPath));
        return true;
    }
    void FreeItemList(ItemList list) const override {
        if (list == &Token)
            ++ListsFreed;
    }

    bool TextIsUnicode(const void*, std::int32_t, std::int32_t&) const override {
        return SaysUnicode;
    }

protected:
    // Windows' way of filling a buffer: the length written, or the size needed with the NUL.
    static std::uint32_t Fill(const std::string& answer, char* buffer, std::uint32_t size) {
        if (answer.empty())
            return 0;
        if (answer.size() >= size)
            return std::uint32_t(answer.size() + 1);
        std::memcpy(buffer, answer.data(), answer.size() + 1);
        return std::uint32_t(answer.size());
    }

private:
    mutable int Token = 0;
};

} // namespace orvane::testing
