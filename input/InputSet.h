// Input-set files: the input window's fields saved as text, one value a line.
//
// Line 1 and 2: the pole and zero counts as typed; then for each pole row
// (up to the pole count) its real and imaginary part, then the same for the
// zero rows; then the left, right, bottom and top boundaries; "S" or "Z";
// "N" or "P"; the delay. So a file has 2n + 2m + 9 lines.
//
// The reader checks the whole file before anything reaches the form: lines
// end at LF, CRLF or CR (a final terminator starts no further line), each
// count line is empty or one or two digits of value 0..20, there are as many
// lines as the counts need, every number line reads as a finite number, the
// delay is not negative, and no line that is read holds more than 1000
// characters or a NUL byte. Lines after the ones the format needs are not
// read.
//
// A file is read up to a limit in bytes that holds the longest set the format
// allows in its longest UTF-8 form (four bytes a character, two for the line
// end). A read that stops at the limit may have cut the line it ends in: such
// a line never counts, so a needed line that runs into the limit makes the
// file no input set, and no cut line ever reaches the form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace input {

/// Most lines an input set needs (20 poles and 20 zeros).
inline constexpr int kMaxInputSetLines = 89;
/// Longest line the reader takes, in characters.
inline constexpr int kMaxInputSetLineLength = 1000;
/// Most bytes of a file the reader looks at.
inline constexpr qint64 kMaxInputSetBytes =
    static_cast<qint64>(kMaxInputSetLines) * (4 * kMaxInputSetLineLength + 2);

/// The lines of an input set in file order, as the form is filled from them.
struct InputSet {
  QStringList lines;  ///< exactly 2n + 2m + 9 lines
};

/// Splits file data (UTF-8) into lines at LF, CRLF or CR; a final terminator
/// starts no further line. At most `maxLines` lines are returned.
QStringList SplitLines(const QByteArray& data, int maxLines);

/// Checks the start of a file's data as an input set. Returns the set, or
/// nothing when the data is not an input set. `whole` is false when the data
/// is only the start of a longer file: its last line, unless a line end
/// follows it, may be cut and is left out.
std::optional<InputSet> ParseInputSet(const QByteArray& data, bool whole = true);

/// Reads and checks the file at `path`. On failure returns nothing and sets
/// `message` and `explanation` to the texts of the alert to show.
std::optional<InputSet> ReadInputSet(const QString& path, QString* message, QString* explanation);

/// The file data for a list of lines: UTF-8, each line ended by LF.
QByteArray InputSetData(const QStringList& lines);

/// The folder the Save Inputs and Load Inputs dialogs open in: the user's
/// home folder until either has been used in this run, then the folder of
/// the file last chosen in either.
QString InputSetFolder();
/// Remembers the folder of `path`, a file just chosen in one of the dialogs.
void RememberInputSetFolder(const QString& path);
/// Back to the home folder, as at the start of a run.
void ForgetInputSetFolder();

/// Writes `lines` to `path` as a whole (plat::WriteFileWhole): an existing
/// file is replaced only when everything has been written and flushed. On
/// failure nothing of the new file is left, and it returns false and sets
/// `reason`.
bool WriteInputSet(const QString& path, const QStringList& lines, QString* reason);

}  // namespace input
