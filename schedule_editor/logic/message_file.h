#pragma once
// One month's message file "MB" + yyyymm + ".mes" beside the editor: an INI file
// with a section per day ("01".."31") holding "Mes(1)", "Mes(2)", ... in the order
// the user sees them. A day without messages has no section.
#include "ini/cInifile.h"
#include "calendar_logic/civil_date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mb::schedit {

// "MB200005.mes"
std::string MessageFileName(Date month);
// The month of a name that is exactly "MB" + six digits of a year and month +
// ".mes", in any case; nothing else is a message file.
std::optional<Date> MessageFileMonth(std::string_view name);
// "03": the day's section.
std::string DaySection(int day);
// "Mes(3)"
std::string MessageKey(int n);

class MessageFile {
public:
    explicit MessageFile(std::string path, const ProfileService& service = PlatformProfile());

    const std::string& Path() const { return ini_.FileName(); }

    // The day's messages as the editor shows them: every value of the day that is not
    // empty, "Mes(1)", "Mes(2)", ... by their numbers (a gap or an empty one hides
    // nothing after it), then any other key in file order, so that a save keeps them.
    // Nullopt when the file is there but cannot be read now (held open by another
    // program): no lines must not be taken for the day's.
    std::optional<std::vector<std::string>> TryReadDay(int day) const;
    // Every day's lines (index 0 for day 1, 31 in all) as TryReadDay gives them, the
    // file read once.
    std::optional<std::vector<std::vector<std::string>>> TryReadMonth() const;
    // The same, a file that cannot be read giving no lines.
    std::vector<std::string> ReadDay(int day) const;
    // Every key's value in file order, whatever the key: what the message list shows.
    std::vector<std::string> ListDay(int day) const;

    // Makes the day's section hold exactly `lines` as "Mes(1)".."Mes(n)"; no lines
    // remove the section. The new lines are written before anything is removed, so
    // a failed write never leaves less than was there. False when a write failed.
    bool SaveDay(int day, const std::vector<std::string>& lines) const;

    // Puts a holiday label first unless it is first already; the day's messages
    // (as ReadDay gives them) move down to "Mes(2)" on, and no other key stays.
    // Written from the last one up, so a failed write leaves a message twice rather
    // than losing one. False when the file could not be read or a write failed.
    bool PutLabelFirst(int day, std::string_view label) const;

    void Refresh() const { ini_.Refresh(); }

private:
    cInifile ini_;
};

}  // namespace mb::schedit
