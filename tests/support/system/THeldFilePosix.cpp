#include "THeldFile.h"

// Locks here are advisory: a file one program holds stays readable for every other.
THeldFile::THeldFile(const QString &) {}

THeldFile::~THeldFile() = default;

void THeldFile::Release() {}
