// Icon shapes as signed distances in a box of [-1, 1], y up; negative inside.
float sdBox(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float sdSeg(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdTri(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float smin(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}
vec2 rot(vec2 p, float a) { float c = cos(a), s = sin(a); return vec2(c * p.x + s * p.y, -s * p.x + c * p.y); }
// A ring of radius r and half-thickness w, open by `gap` radians around the direction `at`.
float sdArc(vec2 p, float r, float w, float at, float gap) {
    vec2 q = rot(p, at);
    float a = abs(atan(q.y, q.x));
    if (a >= gap * 0.5) return abs(length(q) - r) - w;
    vec2 e = r * vec2(cos(gap * 0.5), sin(gap * 0.5));
    return min(length(q - e), length(q - vec2(e.x, -e.y))) - w;
}
float sdStar(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float arrowRight(vec2 p) {
    float shaft = sdBox(p - vec2(-0.2, 0.0), vec2(0.42, 0.13)) - 0.03;
    float head = sdTri(p, vec2(0.05, 0.55), vec2(0.05, -0.55), vec2(0.68, 0.0)) - 0.04;
    return min(shaft, head);
}
float speakerBody(vec2 p) {
    float box = sdBox(p - vec2(-0.52, 0.0), vec2(0.14, 0.2)) - 0.04;
    float cone = min(sdTri(p, vec2(-0.42, 0.2), vec2(-0.42, -0.2), vec2(0.0, -0.56)),
                     sdTri(p, vec2(-0.42, 0.2), vec2(0.0, -0.56), vec2(0.0, 0.56))) - 0.04;
    return min(box, cone);
}
float circleArrow(vec2 p, float dir) {
    vec2 q = vec2(p.x * dir, p.y);
    float ring = sdArc(q, 0.52, 0.1, 0.9, 1.2);
    // Arrow head at the ring's open end, pointing along the turning direction.
    vec2 tip = 0.52 * vec2(cos(0.9 + 0.6), sin(0.9 + 0.6));
    vec2 tang = vec2(-sin(1.5), cos(1.5));
    vec2 nrm = vec2(cos(1.5), sin(1.5));
    float head = sdTri(q, tip + nrm * 0.27, tip - nrm * 0.27, tip - tang * 0.34) - 0.02;
    return min(ring, head);
}
float iconDistance(int icon, vec2 p) {
    if (icon == 1) return min(sdBox(p - vec2(-0.3, 0.0), vec2(0.13, 0.58)), sdBox(p - vec2(0.3, 0.0), vec2(0.13, 0.58))) - 0.05;
    if (icon == 2) return sdTri(p, vec2(-0.42, 0.62), vec2(-0.42, -0.62), vec2(0.62, 0.0)) - 0.06;
    if (icon == 3) return arrowRight(-p);
    if (icon == 4) return arrowRight(p);
    if (icon == 5) return arrowRight(vec2(p.y, -p.x));
    if (icon == 6) return arrowRight(vec2(-p.y, p.x));
    if (icon == 7) {
        float body = sdBox(p - vec2(0.0, -0.28), vec2(0.5, 0.38)) - 0.07;
        vec2 q = p - vec2(0.0, 0.12);
        float shackle = q.y > 0.0 ? abs(length(q) - 0.3) - 0.09 : abs(abs(q.x) - 0.3) - 0.09;
        shackle = max(shackle, -q.y - 0.3);
        float hole = min(length(p - vec2(0.0, -0.2)) - 0.11, sdBox(p - vec2(0.0, -0.38), vec2(0.045, 0.14)));
        return min(max(body, -hole), shackle);
    }
    if (icon == 8) {
        float r = length(p);
        float a = atan(p.y, p.x);
        float teeth = smoothstep(-0.35, 0.35, cos(a * 8.0));
        float outer = r - (0.56 + 0.17 * teeth);
        return max(outer * 0.8, -(r - 0.22));
    }
    if (icon == 9 || icon == 10) {
        float d = speakerBody(p);
        if (icon == 9) {
            d = min(d, sdArc(p - vec2(0.02, 0.0), 0.3, 0.065, 3.14159, 3.6));
            d = min(d, sdArc(p - vec2(0.02, 0.0), 0.56, 0.065, 3.14159, 3.9));
        } else {
            vec2 q = p - vec2(0.45, 0.0);
            d = min(d, min(sdSeg(q, vec2(-0.2, -0.2), vec2(0.2, 0.2)), sdSeg(q, vec2(-0.2, 0.2), vec2(0.2, -0.2))) - 0.075);
        }
        return d;
    }
    if (icon == 11) {
        // Flame: a round base with a tall tongue and two side licks, melted together, and a
        // smaller inner flame cut out.
        float base = length(p - vec2(0.0, -0.3)) - 0.42;
        float tongue = sdTri(p, vec2(-0.36, -0.2), vec2(0.36, -0.2), vec2(0.1, 0.82)) - 0.03;
        float left = sdTri(p, vec2(-0.46, -0.3), vec2(-0.05, -0.1), vec2(-0.5, 0.38)) - 0.02;
        float right = sdTri(p, vec2(0.46, -0.3), vec2(0.05, -0.1), vec2(0.52, 0.22)) - 0.02;
        float outer = smin(smin(base, tongue, 0.12), smin(left, right, 0.1), 0.12);
        float inner = smin(length(p - vec2(0.0, -0.38)) - 0.17, sdTri(p, vec2(-0.15, -0.36), vec2(0.17, -0.36), vec2(0.03, 0.18)), 0.08);
        return max(outer, -inner);
    }
    if (icon == 12) {
        vec2 c = p - vec2(-0.12, 0.12);
        float ring = abs(length(c) - 0.4) - 0.09;
        float handle = sdSeg(p, vec2(0.22, -0.22), vec2(0.62, -0.62)) - 0.13;
        float plus = min(sdBox(c, vec2(0.2, 0.055)), sdBox(c, vec2(0.055, 0.2)));
        return min(min(ring, handle), plus);
    }
    if (icon == 13) return circleArrow(p, 1.0);
    if (icon == 19) return circleArrow(p, -1.0);
    if (icon == 14 || icon == 15) {
        vec2 q = icon == 14 ? p : vec2(p.x, -p.y);
        float ground = sdBox(p - vec2(0.0, icon == 14 ? -0.62 : 0.62), vec2(0.6, 0.07)) - 0.02;
        float shaft = sdBox(q - vec2(0.0, -0.12), vec2(0.12, 0.26));
        float head = sdTri(q, vec2(-0.45, 0.1), vec2(0.45, 0.1), vec2(0.0, 0.66)) - 0.04;
        return min(ground, min(shaft, head));
    }
    if (icon == 16) {
        vec2 a = p - vec2(0.0, 0.3);
        vec2 b = vec2(-p.x, -(p.y + 0.3));
        float top = min(sdBox(a - vec2(-0.15, 0.0), vec2(0.4, 0.09)), sdTri(a, vec2(0.15, 0.3), vec2(0.15, -0.3), vec2(0.6, 0.0)) - 0.02);
        float bot = min(sdBox(b - vec2(-0.15, 0.0), vec2(0.4, 0.09)), sdTri(b, vec2(0.15, 0.3), vec2(0.15, -0.3), vec2(0.6, 0.0)) - 0.02);
        return min(top, bot);
    }
    if (icon == 17) return min(sdSeg(p, vec2(-0.5, -0.5), vec2(0.5, 0.5)), sdSeg(p, vec2(-0.5, 0.5), vec2(0.5, -0.5))) - 0.12;
    if (icon == 18) {
        float roof = sdTri(p, vec2(-0.72, 0.02), vec2(0.72, 0.02), vec2(0.0, 0.7)) - 0.04;
        float house = sdBox(p - vec2(0.0, -0.3), vec2(0.46, 0.34)) - 0.03;
        float door = sdBox(p - vec2(0.0, -0.43), vec2(0.13, 0.22));
        return max(min(roof, house), -door);
    }
    if (icon == 20) {
        return min(sdTri(p, vec2(-0.55, 0.58), vec2(-0.55, -0.58), vec2(0.3, 0.0)) - 0.05, sdBox(p - vec2(0.47, 0.0), vec2(0.1, 0.56)) - 0.03);
    }
    if (icon == 21) return min(sdSeg(p, vec2(-0.55, 0.02), vec2(-0.18, -0.38)), sdSeg(p, vec2(-0.18, -0.38), vec2(0.58, 0.45))) - 0.12;
    if (icon == 22) return sdStar(p - vec2(0.0, -0.05), 0.78, 0.45) - 0.03;
    if (icon == 23) {
        float ring = abs(length(p) - 0.5) - 0.055;
        vec2 a = abs(p);
        float ticks = min(sdBox(vec2(a.x, p.y) - vec2(0.62, 0.0), vec2(0.22, 0.05)), sdBox(vec2(p.x, a.y) - vec2(0.0, 0.62), vec2(0.05, 0.22)));
        return min(min(ring, ticks), length(p) - 0.07);
    }
    if (icon == 24) return sdHeart(p * 0.9 + vec2(0.0, 0.48)) / 0.9;
    if (icon == 25) {
        float ring = abs(length(p) - 0.64) - 0.09;
        float hands = min(sdSeg(p, vec2(0.0), vec2(0.0, 0.42)), sdSeg(p, vec2(0.0), vec2(0.3, -0.12))) - 0.075;
        return min(ring, hands);
    }
    if (icon == 26) {
        vec2 q = p - vec2(0.12, 0.0);
        vec2 e = vec2(0.5, 0.32);
        float body = (length(q / e) - 1.0) * min(e.x, e.y);
        float tail = sdTri(p, vec2(-0.32, 0.0), vec2(-0.78, 0.36), vec2(-0.78, -0.36)) - 0.03;
        float eye = length(p - vec2(0.38, 0.08)) - 0.07;
        return max(min(body, tail), -eye);
    }
    return 1.0;
}
