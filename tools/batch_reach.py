"""Which sources of a batch a neighbour's names can reach, read from clang's
facts of the batch (clang_unit.py): a name a source's files use that was
found to be a declaration none of the files the source includes makes
before the use; a type a neighbour completes, where the source needs it
complete; a definition named by its scope that only a neighbour declares;
a namespace or name that a neighbour's using-directive or using-declaration
brings in, named without a qualifier; a function of a neighbour's that a
template's unresolved call, or a standard algorithm's operator or swap, can
find by its argument's type; a neighbour's specialisation of a template
the source uses, or for a type it uses. Only these sources can call, batched, what
they would not call alone (check_batches.py).
"""
import os

import clang_unit

# Names a standard algorithm or container calls on its elements unqualified,
# so that a function of the element type's namespace answers them.
CUSTOMISATION_POINTS = {"swap", "begin", "end", "rbegin", "rend", "cbegin", "cend", "size", "ssize", "data", "empty",
                        "get", "hash", "qHash", "qSwap", "to_string"}
# The uses a using-directive or using-declaration can change: a name, not a
# member of a class.
NAME_USES = {clang_unit.TYPE_REF, clang_unit.TEMPLATE_REF, clang_unit.VARIABLE_REF, clang_unit.DECL_REF_EXPR}


def short(path, root):
    return os.path.relpath(path, root) if root and path.startswith(root + os.sep) else path


def reached_sources(facts, sources, root=""):
    """{source: why} for the sources of a batch that a neighbour's names can
    reach, read from clang's facts of the batch: all but the first, which
    sees what it sees alone, unless clang read the batch on a PCH of system
    headers, which the first sees before its own includes. Where clang could
    not read the batch, every source is taken as reached."""
    reached = {}
    for source in sources if facts.on_pch else sources[1:]:
        if facts.errors:
            reached[source] = "clang could not read the batch"
            continue
        why = reaching_name(facts, os.path.normpath(source), root)
        if why:
            reached[source] = why
    return reached


def reaching_name(facts, source, root):
    """Why a neighbour's names can reach `source`, or None."""
    own = facts.closure(source)
    place = facts.order.get(source, len(facts.order))

    def declared_before(places, use, here=False):
        """Whether a declaration of {file: (line, column)} comes before the
        use: in a file the source includes, or above the use in its own file
        (a class's member anywhere in it); or, `here`, at the use's own place,
        where one macro of the source's both declares and uses a name (a test
        framework's test declares a class and defines its member)."""
        place = (use.line, use.column)
        return any(file in own and (file != use.file or at < place or use.member or (here and at == place))
                   for file, at in places.items())

    def declared_here(usr):
        return not own.isdisjoint(facts.declarations.get(usr, {}))

    def before(file):
        return file not in own and facts.order.get(file, place) < place

    uses = [u for u in facts.uses if u.file in own]
    for u in uses:
        if not declared_before(u.declared_in, u, here=True) and not declared_before(
                facts.declarations.get(u.usr, {}), u):
            verb = "defines" if u.prior else "uses"
            first = min(u.declared_in, key=lambda f: (f in own, f))
            return f"{short(u.file, root)}:{u.line} {verb} {u.usr}, declared in {short(first, root)}"
        if u.defined_in and u.defined_in not in own:
            return f"{short(u.file, root)}:{u.line} uses {u.usr}, complete only in {short(u.defined_in, root)}"
    own_directives = {namespace for file, namespace, _ in facts.using if file == source and namespace}
    for file, namespace, targets in facts.using:
        if not before(file) or namespace in own_directives:
            continue
        for u in uses:
            if u.kind in NAME_USES and u.unqualified and (
                    u.usr in targets or (namespace and u.namespace == namespace and namespace not in u.inside)):
                return f"{short(u.file, root)}:{u.line} uses {u.usr}, named through a using in {short(file, root)}"
    for file, template, argument_types in facts.specialisations:
        if not before(file):
            continue
        for u in uses:
            if template in (u.usr, u.template):
                return f"{short(u.file, root)}:{u.line} uses {template}, which {short(file, root)} specialises"
        if any(declared_here(t) for t in argument_types):
            return f"{short(file, root)} specialises {template} for a type that {short(source, root)} uses"
    dependent = set().union(*(facts.dependent_names.get(file, set()) for file in own))
    for file, name, usr, anonymous, parameter_types in facts.free_functions:
        if not before(file) or declared_here(usr):
            continue
        if name in dependent:
            return f"a template's unresolved call {name} can find {usr} of {short(file, root)}"
        if not anonymous and (name.startswith("operator") or name in CUSTOMISATION_POINTS) and any(
                declared_here(t) for t in parameter_types):
            return f"{usr} of {short(file, root)} takes a type that {short(source, root)} uses"
    return None
