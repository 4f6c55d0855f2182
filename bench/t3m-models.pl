#!/usr/bin/perl
# Writes the four models that t3m's costs are measured on, at the bounds it
# accepts (65,536 vertices; dense, soup and hub fill the 4 MiB file bound):
#   torus  a closed 256 x 256 grid of quads, 131,072 triangles
#   dense  the torus's quads split four ways over and over, 480,594 triangles
#   soup   480,594 random triangles over random vertices: no two share much
#   hub    480,594 triangles that all meet at one vertex
# The same bytes on every run: the random numbers are the script's own.
#
# Usage: bench/t3m-models.pl DIRECTORY
use strict;
use warnings;

my $dir = shift // die "usage: $0 DIRECTORY\n";
my $n = 256;
my $vertex_count = $n * $n;
my $dense_triangles = 480594;

my $seed = 12345;
sub random { $seed = ($seed * 1103515245 + 12345) % 2147483648; $seed / 2147483648 }

sub torus_vertices {
  my @v;
  for my $i (0 .. $n - 1) {
    for my $j (0 .. $n - 1) {
      my ($a, $b) = (6.283185307 * $i / $n, 6.283185307 * $j / $n);
      my $r = 60 + 20 * cos($b);
      push @v, $r * cos($a), 20 * sin($b), $r * sin($a), $i / $n, $j / $n;
    }
  }
  return @v;
}

sub save {
  my ($name, $v, $c) = @_;
  open(my $out, '>:raw', "$dir/$name.t3m") or die "$dir/$name.t3m: $!\n";
  print $out "T3M_", pack("l<3", 1, @$v / 5, scalar @$c), pack("f<*", @$v),
    pack("S<*", @$c);
  close($out) or die "$dir/$name.t3m: $!\n";
}

# One quad of the grid as one of four triangles: two halves along either
# diagonal.
sub quad_triangle {
  my ($p, $pattern) = @_;
  my ($i, $j) = (int($p / $n), $p % $n);
  my $q = (($i + 1) % $n) * $n + $j;
  my $p1 = $i * $n + ($j + 1) % $n;
  my $q1 = (($i + 1) % $n) * $n + ($j + 1) % $n;
  return ([$p, $q, $q1], [$p, $q1, $p1], [$p, $q, $p1], [$q, $q1, $p1])
    [$pattern]->@*;
}

my @torus = torus_vertices();
save("torus", \@torus,
  [map { quad_triangle($_ >> 1, $_ & 1) } 0 .. 2 * $vertex_count - 1]);
save("dense", \@torus, [map {
  quad_triangle($_ % $vertex_count, int($_ / $vertex_count) % 4)
} 0 .. $dense_triangles - 1]);

my @soup_vertices = map { (100 * random(), 100 * random(), 100 * random(),
  random(), random()) } 1 .. $vertex_count;
save("soup", \@soup_vertices, [map {
  my @t;
  # Three distinct corners, so that hardly any triangle lacks an area.
  do { @t = map { int(random() * $vertex_count) } 1 .. 3 }
    while $t[0] == $t[1] || $t[1] == $t[2] || $t[0] == $t[2];
  @t
} 1 .. $dense_triangles]);

# The rim on a sphere about the hub, each triangle from the hub to two rim
# vertices, the pairs running round the rim at ever larger steps.
my @hub = (0, 0, 0, 0.5, 0.5);
for my $k (1 .. $vertex_count - 1) {
  my ($a, $b) = (6.283185307 * random(), acos(2 * random() - 1));
  push @hub, 50 * sin($b) * cos($a), 50 * cos($b), 50 * sin($b) * sin($a),
    random(), random();
}
sub acos { atan2(sqrt(1 - $_[0] * $_[0]), $_[0]) }
my $rim = $vertex_count - 1;
save("hub", \@hub, [map {
  my $a = $_ % $rim;
  my $step = 1 + int($_ / $rim);
  (0, 1 + $a, 1 + ($a + $step) % $rim)
} 0 .. $dense_triangles - 1]);
