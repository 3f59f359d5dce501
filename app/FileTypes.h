// The program's one registered file type: the input-set text files.
#pragma once

#include <QString>
#include <memory>

/// A file type as the open and save dialogs offer it.
struct FileType {
  QString Name;        ///< "text"
  QString Extensions;  ///< ";"-separated extensions without dots; empty for any file
  QString MacType;     ///< "TEXT"
  QString MacCreator;  ///< "R*ch"

  /// The dialog name filter: the name with a capital first letter and its
  /// patterns, "(*)" when it has no extensions: "Text (*)".
  QString NameFilter() const;
};

namespace FileTypes {

/// Input-set files (Load Inputs offers these). Created at start-up, released
/// at finalisation.
inline std::unique_ptr<FileType> pText;

/// Creates pText (start-up step _InitFileTypes).
void Init();
/// Releases pText.
void Release();

}  // namespace FileTypes
