#pragma once

#include <cstdint>
#include <string>

// Describes one save slot in the index of saves: which slot (its identifier is the store key), whose, and when.
// Stored in the save, so the fields, their order and their types are part of the format.
class SaveGameHeader {
public:
    // A point in time as the save format keeps it: 100 ns ticks since 0001-01-01 00:00 of the calendar the kind
    // names (0 unspecified, 1 UTC, 2 local wall clock).
    struct DateTime {
        int64_t ticks = 0;
        int kind = 0;

        static constexpr int KIND_UNSPECIFIED = 0;
        static constexpr int KIND_UTC = 1;
        static constexpr int KIND_LOCAL = 2;
        static constexpr int64_t TICKS_PER_SECOND = 10000000;

        // The local wall clock now.
        static DateTime Now();
        // From a calendar date and time of day (month 1 to 12).
        static DateTime FromCalendar(int year, int month, int day, int hour, int minute, int second = 0,
                                     int kind = KIND_LOCAL);
        // "d MMM yyyy HH:mm" with English month abbreviations, e.g. "5 Mar 2024 09:07".
        std::string Format() const;

        bool operator==(const DateTime&) const = default;
    };

    std::string Identifier;
    std::string Name;
    std::string GameName;
    std::string User;
    std::string Version;
    std::string Description;
    DateTime TimeCreated;

    SaveGameHeader() = default;
    // Created now (local time).
    SaveGameHeader(std::string identifier, std::string name, std::string gameName, std::string user,
                   std::string version, std::string description);
    SaveGameHeader(std::string identifier, std::string name, std::string gameName, std::string user,
                   std::string version, std::string description, DateTime timeCreated);

    // "{Identifier} - {Name} ({TimeCreated})".
    std::string ToString() const;

    bool operator==(const SaveGameHeader&) const = default;
};
