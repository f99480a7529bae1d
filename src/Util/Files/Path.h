#pragma once

#include "Util/Text/String.h"

/// Paths as text. Nothing here looks at the file system or throws; the only outside state read is
/// `HOME` and the working folder. A backslash is a separator wherever a slash is, and a folder path
/// ends with one.
namespace Util::Path
{

/// `MakeAbsolute` of the path, or null when it is nothing but white space.
String AbsolutePath(const String& path);

/// The absolute path of `name` in `folder`, which must already end with its separator.
String AbsolutePath(const String& folder, const String& name);

/// `AbsolutePath` into `result`, which may be `path` itself.
void ToAbsolute(String& result, const String& path);

/// Expands a leading "~/" and puts the working folder before a relative path. Does not normalise.
String MakeAbsolute(const String& path);

/// `AbsolutePath` with a final separator.
String ToFolderPath(const String& path);

/// Slashes only, runs of them collapsed, ".." resolved and exactly one slash at the end. A "." stays,
/// and so does a leading pair of slashes. An empty path gives "/".
String Normalize(const String& path);

/// The form in which a folder is handed to the system: normalised, with its final slash.
String ToNative(const String& path);

/// The form in which a file is handed to the system: normalised, without a final slash.
String ToNativeFile(const String& path);

/// The absolute path of the folder that holds the last component; null for an empty path.
String GetFolder(const String& path);

/// The last component, whether or not separators follow it.
String GetFileName(const String& path);

/// The file name up to its last dot.
String GetBaseName(const String& path);

/// The file name after its last dot: empty when it has none, null when nothing follows the dot.
String GetExtension(const String& path);

/// An empty path is neither relative nor absolute.
bool IsRelative(const String& path);

/// Whether both normalise to the same text. Case matters, and neither is made absolute.
bool IsSame(const String& a, const String& b);

} // namespace Util::Path
