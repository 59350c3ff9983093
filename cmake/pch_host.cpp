// The one source of each precompiled header's host target (cmake/SvoxPch.cmake): the header
// is compiled for it and reused by every target of its kind.
