#!/usr/bin/env python3
"""Gmsh on the boundary nodes and the element sizes of one of our meshes.

usage: gmsh_same_sizes.py <mesh.net> [algorithm 6] [size factor 1] [smoothing passes 1]

Reads a mesh file of fenetz (as `bench_mesher <scratch> --keep` leaves them), hands Gmsh the
same boundary: every side on the outline and on the holes one Gmsh line of one element, so the
boundary nodes are ours, and the same sizes: a background view over our triangles holding at
each node the mean length of its sides (times the size factor). Gmsh (from Debian's package,
on PATH) meshes the area with the given 2D algorithm (6 frontal-Delaunay, 5 Delaunay,
1 MeshAdapt, 7 BAMG) and smoothing passes; both meshes are then measured the same way: the
triangles, the smallest angle, the mean 2r/R and the element counts of the free nodes.
"""
import collections
import math
import os
import subprocess
import sys
import tempfile


def read_net(path):
    lines = open(path).read().split("\n")
    nodes, tris, i = {}, [], 0
    while i < len(lines):
        t = lines[i].split()
        if t and t[0] in ("NODES", "ELEMENTS"):
            n = int(t[1])
            for k in range(n):
                f = lines[i + 1 + k].split()
                if t[0] == "NODES":
                    nodes[int(f[0])] = (float(f[1]), float(f[2]))
                else:
                    tris.append((int(f[1]), int(f[2]), int(f[3])))
            i += n + 1
            continue
        i += 1
    return nodes, tris


def read_msh2(path):
    lines = open(path).read().split("\n")
    nodes, tris, i = {}, [], 0
    while i < len(lines):
        if lines[i] in ("$Nodes", "$Elements"):
            n = int(lines[i + 1])
            for k in range(n):
                f = lines[i + 2 + k].split()
                if lines[i] == "$Nodes":
                    nodes[int(f[0])] = (float(f[1]), float(f[2]))
                elif f[1] == "2":
                    tags = int(f[2])
                    tris.append(tuple(int(x) for x in f[3 + tags:6 + tags]))
            i += n + 2
            continue
        i += 1
    return nodes, tris


def sides(tris):
    count = collections.Counter()
    for a, b, c in tris:
        for u, v in ((a, b), (b, c), (c, a)):
            count[(min(u, v), max(u, v))] += 1
    return count


def figures(nodes, tris):
    ratios, smallest = [], 180.0
    for a, b, c in tris:
        la, lb, lc = math.dist(nodes[b], nodes[c]), math.dist(nodes[a], nodes[c]), math.dist(nodes[a], nodes[b])
        s = 0.5 * (la + lb + lc)
        area = math.sqrt(max(s * (s - la) * (s - lb) * (s - lc), 0.0))
        ratios.append(8.0 * area * area / (s * la * lb * lc) if area > 0 else 0.0)
        for x, y, z in ((la, lb, lc), (lb, lc, la), (lc, la, lb)):
            smallest = min(smallest, math.degrees(math.acos(max(-1.0, min(1.0, (y * y + z * z - x * x) / (2 * y * z))))))
    boundary = set()
    for (u, v), k in sides(tris).items():
        if k == 1:
            boundary.update((u, v))
    degree = collections.Counter(v for t in tris for v in t)
    counts = collections.Counter(degree[v] for v in degree if v not in boundary)
    return len(tris), smallest, sum(ratios) / len(ratios), sorted(counts.items())


def write_geo(nodes, tris, path, algorithm, factor, smoothing):
    count = sides(tris)
    after = {}  # boundary sides in the triangles' sense, so each loop runs round its area's side
    for a, b, c in tris:
        for u, v in ((a, b), (b, c), (c, a)):
            if count[(min(u, v), max(u, v))] == 1:
                after[u] = v
    lengths = collections.defaultdict(list)
    for u, v in count:
        d = math.dist(nodes[u], nodes[v])
        lengths[u].append(d)
        lengths[v].append(d)
    size = {v: factor * sum(ls) / len(ls) for v, ls in lengths.items()}
    out, point = [], {}
    for v in after:
        point[v] = len(point) + 1
        out.append("Point(%d) = {%.9g, %.9g, 0, %.6g};" % (point[v], nodes[v][0], nodes[v][1], size[v]))
    loops, seen, line = [], set(), 0  # each loop: its line numbers and its nodes
    for start in after:
        if start in seen:
            continue
        loop, ring, v = [], [], start
        while v not in seen:
            seen.add(v)
            ring.append(v)
            line += 1
            out.append("Line(%d) = {%d, %d};" % (line, point[v], point[after[v]]))
            loop.append(line)
            v = after[v]
        loops.append((loop, ring))

    # The outline first: the loop with the widest box.
    def box(ring):
        xs, ys = [nodes[v][0] for v in ring], [nodes[v][1] for v in ring]
        return (max(xs) - min(xs)) * (max(ys) - min(ys))

    loops = [lp for lp, ring in sorted(loops, key=lambda l: -box(l[1]))]
    for k, lp in enumerate(loops):
        out.append("Curve Loop(%d) = {%s};" % (k + 1, ", ".join(map(str, lp))))
    out.append("Plane Surface(1) = {%s};" % ", ".join(str(k + 1) for k in range(len(loops))))
    out.append("Transfinite Curve{:} = 2;")
    out.append('View "size" {')
    for t in tris:
        xyz = ", ".join("%.9g, %.9g, 0" % nodes[v] for v in t)
        out.append("ST(%s){%s};" % (xyz, ", ".join("%.6g" % size[v] for v in t)))
    out.append("};")
    out.append("Field[1] = PostView; Field[1].ViewIndex = 0; Background Field = 1;")
    out.append("Mesh.CharacteristicLengthExtendFromBoundary = 0; Mesh.CharacteristicLengthFromPoints = 0;")
    out.append("Mesh.Algorithm = %d; Mesh.Smoothing = %d;" % (algorithm, smoothing))
    open(path, "w").write("\n".join(out) + "\n")


def show(who, f):
    print("%-6s %7d triangles  min angle %5.1f  mean 2r/R %.4f  free nodes by elements %s" % ((who,) + f))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    net = sys.argv[1]
    algorithm = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    factor = float(sys.argv[3]) if len(sys.argv) > 3 else 1.0
    smoothing = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    nodes, tris = read_net(net)
    show("fenetz", figures(nodes, tris))
    with tempfile.TemporaryDirectory() as tmp:
        geo, msh = os.path.join(tmp, "same.geo"), os.path.join(tmp, "same.msh")
        write_geo(nodes, tris, geo, algorithm, factor, smoothing)
        run = subprocess.run(["gmsh", "-2", "-format", "msh2", "-nt", "1", "-o", msh, geo],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0 or not os.path.exists(msh):
            print("gmsh failed (exit %d): %s" % (run.returncode, run.stdout.strip().split("\n")[-1]))
            return 1
        show("gmsh", figures(*read_msh2(msh)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
