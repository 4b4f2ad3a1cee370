#!/usr/bin/python3
"""Reference peer of bench_formula: reads one expression of numbers, + - * / and brackets a
line from standard input and prints its value with 17 significant digits, or ZERO when a
division by zero occurs. Like the formula tree, every operator's result is rounded to 15
significant digits before its parent uses it; literals are read exactly."""
import ast
import sys


def value(node):
    if isinstance(node, ast.Expression):
        return value(node.body)
    if isinstance(node, ast.Constant):
        return float(node.value)
    if isinstance(node, ast.BinOp):
        a = value(node.left)
        b = value(node.right)
        if isinstance(node.op, ast.Add):
            r = a + b
        elif isinstance(node.op, ast.Sub):
            r = a - b
        elif isinstance(node.op, ast.Mult):
            r = a * b
        elif isinstance(node.op, ast.Div):
            r = a / b
        else:
            raise ValueError("operator")
        return float("%.15g" % r)
    raise ValueError("node")


def main():
    out = []
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            out.append("%.17g" % value(ast.parse(line, mode="eval")))
        except ZeroDivisionError:
            out.append("ZERO")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
