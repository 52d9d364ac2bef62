"""libclang, the library clang++-14 comes with, as Python reaches it through
ctypes: the structures and functions of its C interface (clang-c/Index.h)
that clang_unit.py reads a unit with.
"""
import ctypes
import os
import shutil

VISIT_BREAK, VISIT_CONTINUE, VISIT_RECURSE = 0, 1, 2


class Cursor(ctypes.Structure):
    _fields_ = [("kind", ctypes.c_int), ("xdata", ctypes.c_int), ("data", ctypes.c_void_p * 3)]


class Location(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p * 2), ("int_data", ctypes.c_uint)]


class Range(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p * 2), ("begin", ctypes.c_uint), ("end", ctypes.c_uint)]


class Token(ctypes.Structure):
    _fields_ = [("int_data", ctypes.c_uint * 4), ("data", ctypes.c_void_p)]


class Type(ctypes.Structure):
    _fields_ = [("kind", ctypes.c_int), ("data", ctypes.c_void_p * 2)]


class String(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("flags", ctypes.c_uint)]


VISITOR = ctypes.CFUNCTYPE(ctypes.c_int, Cursor, Cursor, ctypes.c_void_p)
_FUNCTIONS = {
    "clang_createIndex": ([ctypes.c_int, ctypes.c_int], ctypes.c_void_p),
    "clang_disposeIndex": ([ctypes.c_void_p], None),
    "clang_parseTranslationUnit2": ([ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int,
                                     ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                     ctypes.POINTER(ctypes.c_void_p)], ctypes.c_int),
    "clang_disposeTranslationUnit": ([ctypes.c_void_p], None),
    "clang_saveTranslationUnit": ([ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint], ctypes.c_int),
    "clang_getTranslationUnitCursor": ([ctypes.c_void_p], Cursor),
    "clang_visitChildren": ([Cursor, VISITOR, ctypes.c_void_p], ctypes.c_uint),
    "clang_getCursorLocation": ([Cursor], Location),
    "clang_getExpansionLocation": ([Location, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_uint),
                                    ctypes.POINTER(ctypes.c_uint), ctypes.c_void_p], None),
    "clang_getCursorReferenced": ([Cursor], Cursor),
    "clang_getCursorDefinition": ([Cursor], Cursor),
    "clang_getSpecializedCursorTemplate": ([Cursor], Cursor),
    "clang_getCanonicalCursor": ([Cursor], Cursor),
    "clang_getCursorSemanticParent": ([Cursor], Cursor),
    "clang_getCursorLexicalParent": ([Cursor], Cursor),
    "clang_equalCursors": ([Cursor, Cursor], ctypes.c_uint),
    "clang_getCursorUSR": ([Cursor], String),
    "clang_getCursorSpelling": ([Cursor], String),
    "clang_getIncludedFile": ([Cursor], ctypes.c_void_p),
    "clang_getCursorExtent": ([Cursor], Range),
    "clang_tokenize": ([ctypes.c_void_p, Range, ctypes.POINTER(ctypes.POINTER(Token)), ctypes.POINTER(ctypes.c_uint)],
                       None),
    "clang_getTokenKind": ([Token], ctypes.c_int),
    "clang_getTokenSpelling": ([ctypes.c_void_p, Token], String),
    "clang_getTokenLocation": ([ctypes.c_void_p, Token], Location),
    "clang_disposeTokens": ([ctypes.c_void_p, ctypes.POINTER(Token), ctypes.c_uint], None),
    "clang_getCursor": ([ctypes.c_void_p, Location], Cursor),
    "clang_getCursorType": ([Cursor], Type),
    "clang_getCanonicalType": ([Type], Type),
    "clang_getPointeeType": ([Type], Type),
    "clang_getTypeDeclaration": ([Type], Cursor),
    "clang_getNumOverloadedDecls": ([Cursor], ctypes.c_uint),
    "clang_getOverloadedDecl": ([Cursor, ctypes.c_uint], Cursor),
    "clang_getFileName": ([ctypes.c_void_p], String),
    "clang_getCString": ([String], ctypes.c_char_p),
    "clang_disposeString": ([String], None),
    "clang_getNumDiagnostics": ([ctypes.c_void_p], ctypes.c_uint),
    "clang_getDiagnostic": ([ctypes.c_void_p, ctypes.c_uint], ctypes.c_void_p),
    "clang_getDiagnosticSeverity": ([ctypes.c_void_p], ctypes.c_int),
    "clang_formatDiagnostic": ([ctypes.c_void_p, ctypes.c_uint], String),
    "clang_disposeDiagnostic": ([ctypes.c_void_p], None),
}


def load_beside(compiler):
    """The libclang of `compiler` (clang++-14 is /usr/lib/llvm-14/bin/clang++,
    beside /usr/lib/llvm-14/lib/libclang.so.1), its functions typed; None,
    with a word why, where the compiler is not installed."""
    path = shutil.which(compiler)
    library = None
    if path is not None:
        library = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(path))), "lib", "libclang.so.1")
    if library is None or not os.path.exists(library):
        print(f"{compiler} is not installed (tools/install-deps.sh installs it): not checked")
        return None
    lib = ctypes.CDLL(library)
    for name, (arguments, result) in _FUNCTIONS.items():
        function = getattr(lib, name)
        function.argtypes = arguments
        function.restype = result
    return lib
