# Reads the headers' plain line comments as documentation: the first comment of a file
# describes the file, every other whole-line comment what follows it.
1s|^// \(.*\)|/// \\file\n/// \1|
s|^\([ ]*\)// |\1/// |
