#pragma once

#include <QtGlobal>

// The numbers callers of the database layer pass and get back.  They keep
// the values of the component interfaces the program was first written
// against, so statements, states and column types read the same everywhere.

// Open bit of a connection or result-set state.
inline constexpr qint32 adStateOpen = 1;
// The command is a statement text; every statement is run with it.
inline constexpr qint32 adCmdText = 1;
// Open options left to the engine.
inline constexpr qint32 adConnectUnspecified = -1;
// The engine's list of tables, for OpenSchema.
inline constexpr qint32 adSchemaTables = 20;

// Column data types of a table definition.
inline constexpr qint32 adInteger = 3;
inline constexpr qint32 adWChar = 130;
inline constexpr qint32 adLongVarWChar = 203;
