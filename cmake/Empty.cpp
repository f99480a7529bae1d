// Lets a library or test program exist before its first source file does.
