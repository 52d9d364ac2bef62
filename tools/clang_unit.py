"""Reads one unit of the build with libclang, the library clang++-14 comes
with: what the compiler says of it, what each file includes, and for each
name the project's files use, the declaration that the name was found to
be and every file of the unit that declares it.

The batch check asks of these facts which sources of a batch a neighbour's
names can reach (check_batches.py); the clang check reports the warnings.
One reading serves both, so the unit is parsed once.
"""
import collections
import ctypes
import os
import re

from libclang import VISIT_BREAK, VISIT_CONTINUE, VISIT_RECURSE, VISITOR, Token

# libclang's cursor kinds (clang-c/Index.h) that the facts are read from.
STRUCT, UNION, CLASS, ENUM = 2, 3, 4, 5
FUNCTION, VARIABLE, TYPEDEF, METHOD, NAMESPACE, LINKAGE = 8, 9, 20, 21, 22, 23
CONSTRUCTOR, DESTRUCTOR, CONVERSION = 24, 25, 26
FIELD, PARAMETER = 6, 10
FUNCTION_TEMPLATE, CLASS_TEMPLATE, PARTIAL_SPECIALISATION = 30, 31, 32
USING_DIRECTIVE, USING_DECLARATION, TYPE_ALIAS = 34, 35, 36
BASE_SPECIFIER = 44
TYPE_REF, TEMPLATE_REF, NAMESPACE_REF, MEMBER_REF, OVERLOADED_DECL_REF, VARIABLE_REF = 43, 45, 46, 47, 49, 50
UNEXPOSED_EXPR, DECL_REF_EXPR, MEMBER_REF_EXPR, CALL_EXPR = 100, 101, 102, 103
EXPRESSIONS = (100, 199)
TRANSLATION_UNIT = 300
MACRO_DEFINITION, MACRO_EXPANSION, INCLUSION_DIRECTIVE = 501, 502, 503
FIRST_INVALID, LAST_INVALID = 70, 73

DECLARATIONS = {STRUCT, UNION, CLASS, ENUM, FUNCTION, VARIABLE, TYPEDEF, METHOD, CONSTRUCTOR, DESTRUCTOR,
                CONVERSION, FUNCTION_TEMPLATE, CLASS_TEMPLATE, PARTIAL_SPECIALISATION, TYPE_ALIAS}
USES = {TYPE_REF, TEMPLATE_REF, MEMBER_REF, VARIABLE_REF, DECL_REF_EXPR, MEMBER_REF_EXPR, CALL_EXPR,
        MACRO_EXPANSION}
TYPES = {STRUCT, UNION, CLASS, ENUM, CLASS_TEMPLATE}
# What a specialisation of a template can be, and what can stand for one.
SPECIALISATIONS = {STRUCT, UNION, CLASS, PARTIAL_SPECIALISATION, FUNCTION, METHOD, CONSTRUCTOR, DESTRUCTOR,
                   CONVERSION}
NAMESPACE_SCOPE = {TRANSLATION_UNIT, NAMESPACE, LINKAGE}

DETAILED_PREPROCESSING_RECORD = 0x01
DIAGNOSTIC_WARNING = 2
IDENTIFIER_TOKEN = 2
POINTER_TYPE = 101
# file:line:column: kind: message [-Wflag]
DIAGNOSTIC_FORMAT = 0x1 | 0x2 | 0x8

# What a compile command names besides the flags that decide how a source
# reads: its output, its input and how it is optimised. The warnings asked
# for are the clang check's.
WITH_VALUE = {"-o", "-c", "-MF", "-MT", "-MQ"}
DROPPED = re.compile(r"^(?:-O[0-9sgz]?|-g.*|-MD|-MMD)$")
WARNINGS = ["-Wall", "-Wextra"]


def unit_arguments(command):
    """The flags of a compile command (without its compiler) that libclang
    reads the unit with."""
    out = []
    skip = False
    for a in command:
        if skip:
            skip = False
        elif a in WITH_VALUE:
            skip = True
        elif not DROPPED.match(a):
            out.append(a)
    return out + WARNINGS


class Use:
    """A name a project file uses, at its line and column: the files that
    declare what it names and the place of the first declaration in each
    (`declared_in`); for a type named where it must be complete (an object,
    a base, an expression), the file that defines it (`defined_in`); the
    namespace it names a member of, whether it is written without a
    qualifier, and the namespaces the use stands in; whether it names a
    member of a class, which its class may declare below. A definition named
    by its scope from outside it (void Window::Show() {...}) uses the
    declaration before it (`prior`). A use of what a template makes names
    the template too (`template`)."""
    __slots__ = ("file", "line", "column", "kind", "usr", "declared_in", "defined_in", "namespace", "unqualified",
                 "inside", "prior", "member", "template")

    def __init__(self, **fields):
        for name in self.__slots__:
            setattr(self, name, fields.get(name))


class UnitFacts:
    def __init__(self):
        self.diagnostics = []   # warnings and errors, as the compiler writes them
        self.errors = 0
        self.includes = collections.defaultdict(set)  # file -> files it includes
        self.uses = []          # [Use] in the project's files
        # usr -> {file that declares it: (line, column) of the first declaration there}
        self.declarations = collections.defaultdict(dict)
        self.using = []         # [(file, namespace usr or None, target usrs)] at namespace scope
        self.dependent_names = collections.defaultdict(set)  # file -> names a template calls unresolved
        self.free_functions = []  # [(file, name, usr, anonymous, parameter type usrs)] at namespace scope
        self.order = {}         # file -> its place among the files the unit includes, first inclusion first
        # The project's files that expand a macro whose definition leads to
        # _Pragma: the preprocessor may make a diagnostic pragma there.
        self.pragma_macro_files = set()
        # [(file, usr of the template, usrs of the types its arguments and parameters name)]
        self.specialisations = []
        # Read on a PCH of system headers (clang_headers.py): the batch's
        # first source saw them before its own includes.
        self.on_pch = False

    def declare(self, usr, file, place):
        places = self.declarations[usr]
        places[file] = min(place, places.get(file, place))

    def closure(self, file):
        """The files `file` includes, itself among them."""
        seen = {file}
        todo = [file]
        while todo:
            for included in self.includes.get(todo.pop(), ()):
                if included not in seen:
                    seen.add(included)
                    todo.append(included)
        return seen


class _Reader:
    """One walk over a parsed unit. Of the files outside the project only
    what stands at the unit's top is looked at: their inclusions, macros and
    classes."""

    def __init__(self, lib, project_dir):
        self.lib = lib
        self.project = os.path.abspath(project_dir) + os.sep
        self.names = {}
        self.in_project = {}
        self.lines = {}
        self.facts = UnitFacts()
        self.macros = {}          # name -> the cursor of its definition in the unit
        self.expanded = collections.defaultdict(set)  # macro name -> project files expanding it
        self.makes_pragma = {}
        self._file = ctypes.c_void_p()
        self._line = ctypes.c_uint()
        self._column = ctypes.c_uint()

    def text(self, string):
        value = (self.lib.clang_getCString(string) or b"").decode("utf-8", "surrogateescape")
        self.lib.clang_disposeString(string)
        return value

    def file_name(self, file):
        name = self.names.get(file)
        if name is None:
            name = self.names[file] = os.path.normpath(self.text(self.lib.clang_getFileName(file))) if file else ""
        return name

    def where(self, cursor):
        """(file, line, column) where the cursor stands, macros expanded to where they are used."""
        self.lib.clang_getExpansionLocation(self.lib.clang_getCursorLocation(cursor), ctypes.byref(self._file),
                                            ctypes.byref(self._line), ctypes.byref(self._column), None)
        return self.file_name(self._file.value), self._line.value, self._column.value

    def is_project(self, name):
        found = self.in_project.get(name)
        if found is None:
            found = self.in_project[name] = name.startswith(self.project)
        return found

    def usr(self, cursor):
        return self.text(self.lib.clang_getCursorUSR(cursor))

    def spelling(self, cursor):
        return self.text(self.lib.clang_getCursorSpelling(cursor))

    def source_line(self, name, line):
        """The bytes of a line of a file: clang counts columns in bytes."""
        lines = self.lines.get(name)
        if lines is None:
            try:
                with open(name, "rb") as f:
                    lines = f.read().split(b"\n")
            except OSError:
                lines = []
            self.lines[name] = lines
        return lines[line - 1] if 0 < line <= len(lines) else b""

    def null(self, cursor):
        return cursor.kind == 0 or FIRST_INVALID <= cursor.kind <= LAST_INVALID

    def declaration_places(self, cursors):
        """{file: (line, column)} of the first of the declarations in each file."""
        places = {}
        for c in cursors:
            if not self.null(c):
                name, line, column = self.where(c)
                if name:
                    places[name] = min((line, column), places.get(name, (line, column)))
        return places

    def enclosing_namespace(self, cursor):
        parent = self.lib.clang_getCursorSemanticParent(cursor)
        while not self.null(parent) and parent.kind != TRANSLATION_UNIT:
            if parent.kind == NAMESPACE:
                return self.usr(parent)
            parent = self.lib.clang_getCursorSemanticParent(parent)
        return ""

    def visit_children(self, cursor, visit):
        """Calls visit(child, parent, data) for the children of `cursor` as it
        asks. An exception in it stops the walk and is raised here: ctypes
        would print and drop it, and the facts would lack what it missed."""
        failed = []

        def guarded(child, parent, data):
            try:
                return visit(child, parent, data)
            except BaseException as e:  # noqa: B036 - raised again below
                failed.append(e)
                return VISIT_BREAK

        self.lib.clang_visitChildren(cursor, VISITOR(guarded), None)
        if failed:
            raise failed[0]

    def read(self, tu):
        self.tu = tu
        cursor = self.lib.clang_getTranslationUnitCursor(tu)
        self.walk(cursor, ())
        for name, files in self.expanded.items():
            if self.leads_to_pragma(name, set()):
                self.facts.pragma_macro_files |= files
        return self.facts

    def definition_tokens(self, cursor):
        """The spellings of the tokens of a macro's definition."""
        tokens = ctypes.POINTER(Token)()
        count = ctypes.c_uint()
        self.lib.clang_tokenize(self.tu, self.lib.clang_getCursorExtent(cursor), ctypes.byref(tokens),
                                ctypes.byref(count))
        spellings = [self.text(self.lib.clang_getTokenSpelling(self.tu, tokens[i])) for i in range(count.value)]
        self.lib.clang_disposeTokens(self.tu, tokens, count)
        return spellings

    def leads_to_pragma(self, name, seen):
        """Whether the definition of the macro, or of a macro it names, at
        any depth, holds _Pragma."""
        found = self.makes_pragma.get(name)
        if found is not None:
            return found
        cursor = self.macros.get(name)
        if cursor is None or name in seen:
            return False
        seen.add(name)
        tokens = self.definition_tokens(cursor)[1:]
        found = any(t in ("_Pragma", "__pragma") for t in tokens) or any(
            t in self.macros and self.leads_to_pragma(t, seen) for t in tokens)
        self.makes_pragma[name] = found
        return found

    def walk(self, parent, namespaces):
        # A callback per cursor; the project's namespaces are walked on their
        # own, so that each cursor knows the namespaces it stands in.
        inner = []

        def visit(cursor, _parent, _data):
            name, line, column = self.where(cursor)
            if cursor.kind == NAMESPACE:
                if self.is_project(name):
                    inner.append(cursor)
                return VISIT_CONTINUE
            self.look(cursor, name, line, column, _parent.kind, namespaces)
            return VISIT_RECURSE if self.is_project(name) else VISIT_CONTINUE

        self.visit_children(parent, visit)
        for cursor in inner:
            self.walk(cursor, namespaces + (self.usr(cursor),))

    def look(self, cursor, name, line, column, parent_kind, namespaces):
        kind = cursor.kind
        facts = self.facts
        if kind == INCLUSION_DIRECTIVE:
            included = self.lib.clang_getIncludedFile(cursor)
            if included:
                included = self.file_name(included)
                facts.includes[name].add(included)
                facts.order.setdefault(included, len(facts.order))
            return
        if kind == MACRO_DEFINITION:
            spelling = self.spelling(cursor)
            facts.declare("macro:" + spelling, name, (line, column))
            self.macros[spelling] = cursor
            return
        project = self.is_project(name)
        if kind in TYPES and not project:
            facts.declare(self.usr(cursor), name, (line, column))
            return
        if not project:
            return
        namespace_scope = parent_kind in NAMESPACE_SCOPE
        if kind in DECLARATIONS:
            usr = self.usr(cursor)
            facts.declare(usr, name, (line, column))
            if self.qualified(cursor):
                # A definition named by its scope, out of it, stands on a
                # declaration made before.
                first = self.lib.clang_getCanonicalCursor(cursor)
                facts.uses.append(Use(file=name, line=line, column=column, kind=kind, usr=usr,
                                      declared_in=self.declaration_places([first]), prior=True))
            if kind in SPECIALISATIONS:
                template = self.specialised(cursor)
                if template:
                    facts.specialisations.append((name, template, self.parameter_types(cursor)))
            if namespace_scope and kind in (FUNCTION, FUNCTION_TEMPLATE):
                facts.free_functions.append((name, self.spelling(cursor), usr, "@aN@" in usr,
                                             self.parameter_types(cursor)))
        elif kind in (USING_DIRECTIVE, USING_DECLARATION) and namespace_scope:
            self.using(cursor, kind, name)
        elif kind == OVERLOADED_DECL_REF:
            facts.dependent_names[name].add(self.spelling(cursor))
        elif kind in USES:
            self.use(cursor, kind, name, line, column, parent_kind, namespaces)

    def qualified(self, cursor):
        return not self.lib.clang_equalCursors(self.lib.clang_getCursorSemanticParent(cursor),
                                               self.lib.clang_getCursorLexicalParent(cursor))

    def specialised(self, cursor):
        """The usr of the template that a specialisation (or a member of one)
        specialises, first of its line; None for what is no specialisation."""
        template = None
        while True:
            cursor = self.lib.clang_getSpecializedCursorTemplate(cursor)
            if self.null(cursor) or self.usr(cursor) == template:
                return template
            template = self.usr(cursor)

    def parameter_types(self, function):
        """The types a function's parameters, or a specialisation's
        arguments, name."""
        types = set()

        def visit(cursor, _parent, _data):
            if cursor.kind == PARAMETER:
                return VISIT_RECURSE
            if cursor.kind in (TYPE_REF, TEMPLATE_REF):
                target = self.lib.clang_getCursorReferenced(cursor)
                if not self.null(target):
                    types.add(self.usr(target))
            return VISIT_CONTINUE

        self.visit_children(function, visit)
        return types

    def using(self, cursor, kind, name):
        targets = set()
        namespace = None
        if kind == USING_DIRECTIVE:
            named = []

            def visit(child, _parent, _data):
                if child.kind == NAMESPACE_REF:
                    named.append(self.usr(self.lib.clang_getCursorReferenced(child)))
                return VISIT_CONTINUE

            self.visit_children(cursor, visit)
            namespace = named[-1] if named else None
        else:
            for i in range(self.lib.clang_getNumOverloadedDecls(cursor)):
                targets.add(self.usr(self.lib.clang_getOverloadedDecl(cursor, i)))
            target = self.lib.clang_getCursorReferenced(cursor)
            if not self.null(target):
                targets.add(self.usr(target))
        # No name: else it would match the nameless uses a defaulted comparison makes.
        targets.discard("")
        self.facts.using.append((name, namespace, targets))

    def use(self, cursor, kind, name, line, column, parent_kind, namespaces):
        target = self.lib.clang_getCursorReferenced(cursor)
        if self.null(target):
            return
        if kind == MACRO_EXPANSION:
            declared = self.declaration_places([target])
            if declared:  # not one the compiler defines
                spelling = self.spelling(target)
                self.facts.uses.append(Use(file=name, line=line, column=column, kind=kind,
                                           usr="macro:" + spelling, declared_in=declared))
                self.expanded[spelling].add(name)
            return
        if kind == CALL_EXPR and target.kind == CONVERSION:
            self.converted(cursor, namespaces)
        declared = self.declaration_places(
            (target, self.lib.clang_getCanonicalCursor(target), self.lib.clang_getCursorDefinition(target)))
        if not declared or self.spelling(target).startswith("__builtin_"):
            return  # the compiler's own: a builtin or an implicit member
        text = self.source_line(name, line)
        defined_in = None
        if kind == TYPE_REF and target.kind in TYPES and self.needs_complete(text[column - 1:], parent_kind):
            defined_in = self.definition_file(target)
        elif kind == MEMBER_REF_EXPR:
            defined_in = self.accessed_class(cursor)
        template = self.specialised(target) if target.kind in SPECIALISATIONS else None
        self.facts.uses.append(Use(file=name, line=line, column=column, kind=kind, usr=self.usr(target),
                                   declared_in=declared, defined_in=defined_in, template=template,
                                   namespace=self.enclosing_namespace(target),
                                   member=self.lib.clang_getCursorSemanticParent(target).kind not in NAMESPACE_SCOPE,
                                   unqualified=not text[:max(column - 1, 0)].rstrip().endswith(b"::"),
                                   inside=namespaces))

    def definition_file(self, declaration):
        definition = self.lib.clang_getCursorDefinition(declaration)
        return None if self.null(definition) else self.where(definition)[0]

    def first_child(self, cursor):
        children = []

        def visit(child, _parent, _data):
            children.append(child)
            return VISIT_BREAK

        self.visit_children(cursor, visit)
        return children[0] if children else None

    def accessed_class(self, member):
        """The file defining the class a member is reached through (a.b,
        a->b): the member may be its base's, but the way to it is the
        class's."""
        accessed = self.first_child(member)
        if accessed is None:
            return None  # this->, written or not: the class being defined
        # Under the conversions the compiler adds (to a base, among them).
        while accessed.kind == UNEXPOSED_EXPR:
            inner = self.first_child(accessed)
            if inner is None:
                break
            accessed = inner
        accessed_type = self.lib.clang_getCanonicalType(self.lib.clang_getCursorType(accessed))
        if accessed_type.kind == POINTER_TYPE:
            accessed_type = self.lib.clang_getCanonicalType(self.lib.clang_getPointeeType(accessed_type))
        declaration = self.lib.clang_getTypeDeclaration(accessed_type)
        return None if self.null(declaration) else self.definition_file(declaration)

    def converted(self, call, namespaces):
        """The names in what a conversion function converts, which libclang
        does not walk into: each found at its word's place."""
        tokens = ctypes.POINTER(Token)()
        count = ctypes.c_uint()
        extent = self.lib.clang_getCursorExtent(call)
        self.lib.clang_tokenize(self.tu, extent, ctypes.byref(tokens), ctypes.byref(count))
        for i in range(count.value):
            if self.lib.clang_getTokenKind(tokens[i]) != IDENTIFIER_TOKEN:
                continue
            cursor = self.lib.clang_getCursor(self.tu, self.lib.clang_getTokenLocation(self.tu, tokens[i]))
            if cursor.kind in USES and cursor.kind != CALL_EXPR:
                name, line, column = self.where(cursor)
                self.use(cursor, cursor.kind, name, line, column, 0, namespaces)
        self.lib.clang_disposeTokens(self.tu, tokens, count)

    @staticmethod
    def needs_complete(rest, parent_kind):
        """Whether a type named at the start of `rest` must be complete: as
        an object's type, a base, or in an expression, unless a pointer, a
        reference or a template's argument is made of it."""
        if parent_kind not in (VARIABLE, FIELD, BASE_SPECIFIER) and not EXPRESSIONS[0] <= parent_kind <= EXPRESSIONS[1]:
            return False
        after = rest.lstrip(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_").lstrip()
        return after[:1] not in (b"*", b"&", b">", b",")


def read_unit(lib, arguments, file, directory, project_dir):
    """The facts of `file` compiled with `arguments` (the compiler's flags,
    without the compiler, its output or its input) in `directory`, the files
    under `project_dir` the project's."""
    index = lib.clang_createIndex(0, 0)
    unit = ctypes.c_void_p()
    argv = (ctypes.c_char_p * len(arguments))(*[a.encode("utf-8", "surrogateescape") for a in arguments])
    cwd = os.getcwd()
    os.chdir(directory)
    try:
        status = lib.clang_parseTranslationUnit2(index, file.encode("utf-8", "surrogateescape"), argv, len(arguments),
                                                 None, 0, DETAILED_PREPROCESSING_RECORD, ctypes.byref(unit))
        if status != 0 or not unit.value:
            facts = UnitFacts()
            facts.errors = 1
            facts.diagnostics.append(f"{file}: libclang could not read it (error {status})")
            return facts
        reader = _Reader(lib, project_dir)
        facts = reader.read(unit)
        for i in range(lib.clang_getNumDiagnostics(unit)):
            diagnostic = lib.clang_getDiagnostic(unit, i)
            severity = lib.clang_getDiagnosticSeverity(diagnostic)
            if severity >= DIAGNOSTIC_WARNING:
                facts.diagnostics.append(reader.text(lib.clang_formatDiagnostic(diagnostic, DIAGNOSTIC_FORMAT)))
                facts.errors += severity > DIAGNOSTIC_WARNING
            lib.clang_disposeDiagnostic(diagnostic)
        return facts
    finally:
        if unit.value:
            lib.clang_disposeTranslationUnit(unit)
        os.chdir(cwd)
        lib.clang_disposeIndex(index)
